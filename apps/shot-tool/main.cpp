/*
 * Parses the arguments, runs the command and turns a std::exception into a message on stderr and
 * EXIT_FAILURE.
 */
#include <cstdlib>
#include <exception>
#include <iostream>

#include "engine/cmd/cmd_manager.h"

int main(int argc, char** argv) {
  using SnapshotLib::Cmd::CmdManager;
  try {
    CmdManager::parseArgs(argc, argv);
    CmdManager::run();
  } catch (const std::exception& error) {
    std::cerr << "shot-tool: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
