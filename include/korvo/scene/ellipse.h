/// \file
/// An ellipse for drivers: the library stores its values and gives them no meaning.
#pragma once

#include <korvo/core/pointer.h>
#include <korvo/math/point.h>

class KORVO_API KT_Ellipse_Data : public korvo::Cloneable<KT_Ellipse_Data> {
public:
  KT_Ellipse_Data(const KT_Point& point_1, const KT_Point& point_2, float value_1, float value_2)
      : first_point(point_1), second_point(point_2), first_value(value_1), second_value(value_2) {}

  KT_Point first_point;
  KT_Point second_point;
  float first_value;
  float second_value;
  int code = 0;
};

/// The handle of a KT_Ellipse_Data. It is empty when memory is exhausted.
class KT_Ellipse : public KT_Handle<KT_Ellipse_Data> {
public:
  KT_Ellipse(const KT_Point& first_point, const KT_Point& second_point, float first_value, float second_value)
      : KT_Handle(korvo::try_make_object<KT_Ellipse_Data>(first_point, second_point, first_value, second_value)) {}

  /// The data, unshared, for changing its fields; null for an empty handle.
  KT_Ellipse_Data* make_writable() { return pointer_ ? pointer_.make_writable() : nullptr; }
};
