/*
 * Converts lengths between feet and other units by naming the unit to the host's `UnitUtils`, so
 * no factor is kept here.
 */
#pragma once

#include "platform/host/core/units.h"

namespace VantelPlugins::Utils {

// Lengths from and to the host's internal unit, the foot.
class Units {
 public:
  static double Custom(double feet) { return to(Host::UnitTypeId::Custom, feet); }
  static double Meters(double feet) { return to(Host::UnitTypeId::Meters, feet); }
  static double Millimeters(double feet) { return to(Host::UnitTypeId::Millimeters, feet); }

  // The one conversion towards the internal unit: 304.8 mm come back as 1.
  static double ToInternalFromMillimeters(double millimeters) {
    return Host::UnitUtils::ConvertToInternalUnits(millimeters, Host::UnitTypeId::Millimeters);
  }

 private:
  static double to(Host::UnitTypeId unit, double feet) {
    return Host::UnitUtils::ConvertFromInternalUnits(feet, unit);
  }
};

}  // namespace VantelPlugins::Utils
