// The main of every test program. Run by hand, a program behaves as under ctest: each test in a
// process of its own, with the test locales, and on a virtual display where it needs one.

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Set in the processes that run one test each.
constexpr const char* kAlone = "WENDREL_TEST_ALONE";

[[noreturn]] void execute(const Words& words) {
  std::vector<char*> arguments;
  for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  execvp(arguments[0], arguments.data());
  std::perror(arguments[0]);
  std::_Exit(127);
}

// The exit status, and what the process wrote to standard output when `output` is given.
int runChild(const Words& words, std::string* output = nullptr) {
  int pipeEnds[2] = {-1, -1};
  if (output && pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    setenv(kAlone, "1", 1);
    if (output) dup2(pipeEnds[1], STDOUT_FILENO), close(pipeEnds[0]), close(pipeEnds[1]);
    execute(words);
  }
  if (output) {
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
      output->append(buffer, static_cast<size_t>(count));
    }
    close(pipeEnds[0]);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// From the listing of googletest: suites flush left, their tests indented, comments after blanks.
Words testNames(const std::string& listing) {
  Words names;
  std::string suite;
  size_t start = 0;
  for (size_t end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = listing.substr(start, end - start);
    const size_t begin = line.find_first_not_of(' ');
    if (begin == std::string::npos) continue;
    const std::string word = line.substr(begin, line.find(' ', begin) - begin);
    if (begin == 0) {
      suite = word;
    } else {
      names.push_back(suite + word);
    }
  }
  return names;
}

bool selectsOneTest(const Words& arguments) {
  for (const std::string& argument : arguments) {
    const std::string flag = "--gtest_filter=";
    if (argument.starts_with(flag)) {
      return argument.find_first_of("*?:-", flag.size()) == std::string::npos;
    }
  }
  return false;
}

int runEachAlone(const Words& program) {
  Words arguments;
  for (const std::string& word : program) {
    if (!word.starts_with("--gtest_filter=") || arguments.empty()) arguments.push_back(word);
  }
  Words listing = program;
  listing.push_back("--gtest_list_tests");
  std::string names;
  if (runChild(listing, &names) != 0) return EXIT_FAILURE;
  Words failed;
  const Words tests = testNames(names);
  for (const std::string& test : tests) {
    Words words = arguments;
    words.push_back("--gtest_filter=" + test);
    if (runChild(words) != 0) failed.push_back(test);
  }
  std::cout << "\n" << tests.size() - failed.size() << " of " << tests.size() << " passed.\n";
  for (const std::string& test : failed) std::cout << "FAILED: " << test << '\n';
  return failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  const Words program(argv, argv + argc);
  setenv("LOCPATH", WENDREL_TEST_LOCALES, 0);
#ifdef WENDREL_TEST_NEEDS_DISPLAY
  if (!std::getenv("DISPLAY")) {
    Words words{"xvfb-run", "-a", "-s", "-screen 0 1600x1200x24"};
    words.insert(words.end(), program.begin(), program.end());
    execute(words);
  }
#endif
  testing::InitGoogleMock(&argc, argv);
  if (std::getenv(kAlone) || GTEST_FLAG_GET(list_tests) || selectsOneTest(program)) {
    return RUN_ALL_TESTS();
  }
  return runEachAlone(program);
}
