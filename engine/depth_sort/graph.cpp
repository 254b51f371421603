#include "engine/depth_sort/graph.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/base/files.h"

namespace SnapshotLib::Algorithm {

Graph::Graph(const std::vector<std::vector<std::string>>& pairs) {
  for (const auto& pair : pairs) {
    Edge edge;
    edge.setStart(pair.at(0));
    edge.setEnd(pair.at(1));
    addEdge(edge);
  }
}

int Graph::addNode(std::string id) {
  nodes_.emplace_back().id = std::move(id);
  return static_cast<int>(nodes_.size()) - 1;
}

int Graph::findOrAddNode(const std::string& id) {
  const auto found = std::ranges::find(nodes_, id, &Node::id);
  return found != nodes_.end() ? static_cast<int>(found - nodes_.begin()) : addNode(id);
}

void Graph::addEdge(int start, int end) {
  if (nodes_[start].successors.empty()) starts_.push_back(start);
  nodes_[start].successors.push_back(end);
  ++nodes_[end].incomingCount;
}

void Graph::addEdge(const Edge& edge) {
  const int start = findOrAddNode(edge.getStart());
  addEdge(start, findOrAddNode(edge.getEnd()));
}

std::vector<std::string>* Graph::topologicalSort() {
  auto ids = std::make_unique<std::vector<std::string>>();
  for (const int node : sortNodes()) ids->push_back(nodes_[node].id);
  return ids.release();
}

std::vector<int> Graph::sortNodes() {
  std::vector<int> order = sources();  // Its part from `taken` on is the queue.
  int lastReached = -1;
  for (size_t taken = 0; taken < order.size(); ++taken) {
    for (const int end : std::exchange(nodes_[order[taken]].successors, {})) {
      lastReached = end;
      if (--nodes_[end].incomingCount == 0) order.push_back(end);
    }
  }
  std::erase_if(starts_, [this](int node) { return nodes_[node].successors.empty(); });
  if (!starts_.empty()) reportCycle(lastReached < 0 ? "" : nodes_[lastReached].id);
  return order;
}

std::vector<int> Graph::sources() const {
  std::vector<int> nodes = starts_;
  std::erase_if(nodes, [this](int node) { return nodes_[node].incomingCount > 0; });
  return nodes;
}

void Graph::getNodesWithNoIncomingEdges(std::vector<std::string>* ids) const {
  for (const int node : sources()) {
    if (std::ranges::count(*ids, nodes_[node].id) == 0) ids->push_back(nodes_[node].id);
  }
}

bool Graph::noIncomingEdges(const std::string& id) const {
  const auto found = std::ranges::find(nodes_, id, &Node::id);
  return found == nodes_.end() || found->incomingCount == 0;
}

std::string Graph::listEdgesById() const {
  std::vector<int> values;
  for (const Node& node : nodes_) {
    const bool hasEdges = node.incomingCount > 0 || !node.successors.empty();
    values.push_back(hasEdges ? std::stoi(node.id) : 0);
  }
  const auto sortedById = [&values](std::vector<int> nodes) {
    std::ranges::sort(nodes, {}, [&values](int node) { return values[node]; });
    return nodes;
  };

  std::string lines;
  for (const int start : sortedById(starts_)) {
    const std::string prefix = nodes_[start].id + " -> ";
    for (const int end : sortedById(nodes_[start].successors)) {
      lines.append(prefix).append(nodes_[end].id).push_back('\n');
    }
  }
  return lines;
}

void Graph::reportCycle(const std::string& lastReachedId) const {
  std::cout << "\nError: Graph is cyclic\n\n";
  const std::string log = "LOGFILE:\nTopological sorting of a graph\n\nerror: graph is cyclic\n\n" +
                          ("m = " + lastReachedId + "\n\nedges with unsorted nodes:\n") +
                          listEdgesById();
  try {
    platform::writeFile(logFileName_, log);
  } catch (const std::runtime_error&) {
    // The log is only an aid: the shot is made without it.
  }
}

}  // namespace SnapshotLib::Algorithm
