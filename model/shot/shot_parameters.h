#pragma once

#include "model/base/base_lib_class.h"

namespace SnapshotLib::Algorithm {

class ShotParameters : public Base::BaseLibClass {
 public:
  int getHandledObjectsCounter() const { return handledObjectsCounter_; }
  void increaseHandledObjectsCounter() { ++handledObjectsCounter_; }
  void resetHandledObjectsCounter() { handledObjectsCounter_ = 0; }

  // Regions are coloured by this property on this scale when both numbers are above 0.
  int getPropertyNum() const { return propertyNum_; }
  void setPropertyNum(int number) { propertyNum_ = number; }
  int getScaleNum() const { return scaleNum_; }
  void setScaleNum(int number) { scaleNum_ = number; }

  // The eye is moved off a face when it is nearer than D1, in scene units, and looks along the
  // face within D2 degrees.
  double getD1() const { return d1_; }
  void setD1(double d1) { d1_ = d1; }
  double getD2() const { return d2_; }
  void setD2(double d2) { d2_ = d2; }

 private:
  int handledObjectsCounter_ = 0;
  int propertyNum_ = -1;
  int scaleNum_ = -1;
  double d1_ = 0.01;
  double d2_ = 1.0;
};

}  // namespace SnapshotLib::Algorithm
