#pragma once

namespace Host {

// The internal unit of length is the foot. A Custom value is never converted.
enum class UnitTypeId { Millimeters, Meters, Custom };

class UnitUtils {
 public:
  static constexpr double ConvertToInternalUnits(double value, UnitTypeId unit) {
    return value / perInternalUnit(unit);
  }
  static constexpr double ConvertFromInternalUnits(double value, UnitTypeId unit) {
    return value * perInternalUnit(unit);
  }

 private:
  static constexpr double perInternalUnit(UnitTypeId unit) {
    return unit == UnitTypeId::Millimeters ? 304.8 : unit == UnitTypeId::Meters ? 0.3048 : 1;
  }
};

}  // namespace Host
