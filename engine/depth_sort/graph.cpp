#include "engine/depth_sort/graph.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/base/files.h"

namespace SnapshotLib::Algorithm {
namespace {

using Links = std::vector<std::vector<int>>;  // For each node, those that it leads to.

Links reversed(const Links& links) {
  Links result(links.size());
  for (int from = 0; from < std::ssize(links); ++from) {
    for (const int to : links[from]) result[to].push_back(from);
  }
  return result;
}

struct Walk {
  std::vector<int> finished;  // Each node after those it leads to, unless the link closes a cycle.
  bool metCycle = false;
};

// Takes the links for which follows(from, to) holds, and asks only where the answer matters. A path
// can be as long as the scene is large, so it is not kept on the call stack.
template <typename Follows>
Walk walkDepthFirst(const Links& links, const std::vector<int>& roots, Follows follows) {
  enum class State : char { New, OnPath, Finished };
  std::vector<State> states(links.size(), State::New);
  std::vector<size_t> linksTried(links.size());
  std::vector<int> path;
  Walk walk;
  for (const int root : roots) {
    if (states[root] == State::New) path.push_back(root);
    while (!path.empty()) {
      const int from = path.back();
      states[from] = State::OnPath;
      if (linksTried[from] == links[from].size()) {
        states[from] = State::Finished;
        walk.finished.push_back(from);
        path.pop_back();
        continue;
      }
      const int to = links[from][linksTried[from]++];
      if (states[to] == State::New && follows(from, to)) path.push_back(to);
      if (states[to] == State::OnPath && !walk.metCycle) walk.metCycle = follows(from, to);
    }
  }
  return walk;
}

}  // namespace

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
  successors_.emplace_back();
  return static_cast<int>(nodes_.size()) - 1;
}

int Graph::findOrAddNode(const std::string& id) {
  const auto found = std::ranges::find(nodes_, id, &Node::id);
  return found != nodes_.end() ? static_cast<int>(found - nodes_.begin()) : addNode(id);
}

void Graph::addEdge(int start, int end) {
  if (successors_[start].empty()) starts_.push_back(start);
  successors_[start].push_back(end);
  ++nodes_[end].incomingCount;
}

void Graph::addEdge(const Edge& edge) {
  const int start = findOrAddNode(edge.getStart());
  addEdge(start, findOrAddNode(edge.getEnd()));
}

std::vector<std::string>* Graph::topologicalSort() {
  const auto [order, lastReached] = takeFreeNodes();
  if (!starts_.empty()) reportCycle(lastReached);
  auto ids = std::make_unique<std::vector<std::string>>();
  for (const int node : order) ids->push_back(nodes_[node].id);
  return ids.release();
}

std::vector<int> Graph::sortAllNodes(const std::function<bool(int, int)>& isReal) {
  auto [order, lastReached] = takeFreeNodes();
  if (starts_.empty()) return order;

  // Two walks group the nodes that share a cycle, with every edge between groups pointing forward.
  // The third finds the earlier groups finished, and so moves nodes only within their own.
  const auto always = [](int, int) { return true; };
  const Links predecessors = reversed(successors_);
  std::vector<int> roots = walkDepthFirst(successors_, starts_, always).finished;
  std::ranges::reverse(roots);
  const std::vector<int> grouped = walkDepthFirst(predecessors, roots, always).finished;
  const Walk rest =
      walkDepthFirst(predecessors, grouped, [&](int end, int start) { return isReal(start, end); });

  if (rest.metCycle) reportCycle(lastReached);
  order.insert(order.end(), rest.finished.begin(), rest.finished.end());
  return order;
}

Graph::Sorted Graph::takeFreeNodes() {
  Sorted sorted{sources()};
  auto& [order, lastReached] = sorted;  // The order from `taken` on is the queue.
  for (size_t taken = 0; taken < order.size(); ++taken) {
    for (const int end : std::exchange(successors_[order[taken]], {})) {
      lastReached = end;
      if (--nodes_[end].incomingCount == 0) order.push_back(end);
    }
  }
  std::erase_if(starts_, [this](int node) { return successors_[node].empty(); });
  return sorted;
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
  for (const Node& node : nodes_) values.push_back(node.incomingCount > 0 ? std::stoi(node.id) : 0);
  const auto sortedById = [&values](std::vector<int> nodes) {
    std::ranges::sort(nodes, {}, [&values](int node) { return values[node]; });
    return nodes;
  };

  std::string lines;
  for (const int start : sortedById(starts_)) {
    const std::string prefix = nodes_[start].id + " -> ";
    for (const int end : sortedById(successors_[start])) {
      lines.append(prefix).append(nodes_[end].id).push_back('\n');
    }
  }
  return lines;
}

void Graph::reportCycle(int lastReached) const {
  const std::string lastReachedId = lastReached < 0 ? "" : nodes_[lastReached].id;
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
