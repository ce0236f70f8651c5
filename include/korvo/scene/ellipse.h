#pragma once

/// @file
/// An ellipse for drivers: the library stores its values and gives them no meaning.

#include <korvo/math/point.h>
#include <korvo/scene/handle_kind.h>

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
class KT_Ellipse : public korvo::Handle_Kind<KT_Ellipse_Data> {
public:
  KT_Ellipse(const KT_Point& first_point, const KT_Point& second_point, float first_value, float second_value)
      : Handle_Kind(build(first_point, second_point, first_value, second_value)) {}
};
