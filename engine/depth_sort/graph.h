#pragma once

#include <functional>
#include <string>
#include <vector>

namespace SnapshotLib::Algorithm {

// The face with the id `start` lies behind the face `end` and is drawn first.
class Edge {
 public:
  std::string getStart() const { return start_; }
  std::string getEnd() const { return end_; }
  void setStart(std::string id) { start_ = std::move(id); }
  void setEnd(std::string id) { end_ = std::move(id); }

 private:
  std::string start_;
  std::string end_;
};

// What has to be drawn before what. Ids are decimal integers. Only nodes with edges get sorted.
class Graph {
 public:
  Graph() = default;
  // One edge for each pair of start and end.
  explicit Graph(const std::vector<std::vector<std::string>>& pairs);

  // Nodes are counted from 0. Adding edges by these indices saves looking up their ids.
  int addNode(std::string id);
  void addEdge(int start, int end);
  void addEdge(const Edge& edge);

  // Takes the nodes first in, first out, and consumes the edges that leave them. Nodes in a cycle
  // or reached from one are left out, and their edges stay and are written to "log_sort.txt" in the
  // current folder. The caller owns the list.
  std::vector<std::string>* topologicalSort();
  // Begins in the same way, but gives indices, and goes on with the nodes that are left out, so
  // that only edges inside a cycle are broken. A cycle gives way at an edge that is not real.
  // Nothing is reported unless real edges alone form one.
  std::vector<int> sortAllNodes(const std::function<bool(int start, int end)>& isReal);

  // Appends those that the list lacks, in the order of their first edges.
  void getNodesWithNoIncomingEdges(std::vector<std::string>* ids) const;
  bool noIncomingEdges(const std::string& id) const;
  // Throws std::out_of_range for an empty list.
  static std::string getFirstElement(const std::vector<std::string>* ids) { return ids->at(0); }

 private:
  struct Node {
    std::string id;
    int incomingCount = 0;
  };

  struct Sorted {
    std::vector<int> order;
    int lastReached = -1;  // The end of the last edge that was consumed.
  };

  int findOrAddNode(const std::string& id);
  std::vector<int> sources() const;
  Sorted takeFreeNodes();
  std::string listEdgesById() const;
  void reportCycle(int lastReached) const;

  std::vector<Node> nodes_;
  std::vector<std::vector<int>> successors_;  // Of each node.
  std::vector<int> starts_;  // The nodes that have successors, in the order of their first edges.
  std::string logFileName_ = "log_sort.txt";
};

}  // namespace SnapshotLib::Algorithm
