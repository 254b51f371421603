/*
 * Wraps a native value and forwards each operation to it, so units, tolerances and rounding follow
 * the native rules. Arithmetic results are wrapped again through the private constructor, and the
 * static functions call the C interface.
 */
#include "localizer/wrapper/double.h"

#include "localizer/verbosk.h"

namespace VantelLibs {

Double::Double(double v, double ta, double tr, const std::wstring& sName)
    : val_(v, ta, tr, sName) {}
Double::Double(double v, double ta, double tr, int s) : val_(v, ta, tr, s) {}
Double::Double(const VANTEL_phyval::Double& native) : val_(native) {}

Double Double::op_Addition(const Double& other) const { return Double(val_ + other.val_); }
Double Double::op_Subtraction(const Double& other) const { return Double(val_ - other.val_); }
Double Double::op_Multiply(double k) const { return Double(val_ * k); }
Double Double::op_Division(double k) const { return Double(val_ / k); }

bool Double::op_GreaterThan(const Double& other) const { return val_ > other.val_; }
bool Double::op_LessThan(const Double& other) const { return val_ < other.val_; }
bool Double::op_Equality(const Double& other) const { return val_ == other.val_; }

double Double::Return() const { return val_.Return(); }
std::wstring Double::ToString() const { return val_.to_string(); }

int Double::Init(const std::wstring& path, const std::wstring& name) {
  // The leading :: is needed: a plain Init would find this class's own overloads, whose string
  // parameters accept these pointers, and recurse without end.
  return ::Init(path.c_str(), name.c_str());
}

int Double::Init(const std::wstring& path) { return ::Init0(path.c_str()); }

int Double::ExportPhyVal() { return ::ExportPhyVal(); }

}  // namespace VantelLibs
