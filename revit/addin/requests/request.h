#pragma once

#include <atomic>

namespace VantelPlugins::Wendrel {

enum class RequestId : int {
  None = 0,
  ClearShotpoints = 1,
  PickShotpoint = 2,
  PickShotpoints = 3,
  SelectCameras = 8,
  SelectNewCameras = 9,
  MakeLastShot = 10,
  BrowseShots = 11,
  ShowShotpoints = 12,
  HideShotpoints = 13,
  MakeShots = 14,
  UpdateLocation = 16,
};

// The slot through which the panel hands a request to its handler. It is no queue: a request that
// has not been taken gives way to the next.
class Request {
 public:
  void Make(RequestId id) { m_Request.exchange(id); }
  RequestId Take() { return m_Request.exchange(RequestId::None); }

 private:
  std::atomic<RequestId> m_Request = RequestId::None;
};

}  // namespace VantelPlugins::Wendrel
