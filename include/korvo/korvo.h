#pragma once

/// @file
/// The whole public interface.

#include <korvo/core/allocator.h>
#include <korvo/core/api.h>
#include <korvo/core/array.h>
#include <korvo/core/cached_data.h>
#include <korvo/core/dynamic_load.h>
#include <korvo/core/file.h>
#include <korvo/core/global.h>
#include <korvo/core/heap.h>
#include <korvo/core/list.h>
#include <korvo/core/object.h>
#include <korvo/core/own_or_borrow.h>
#include <korvo/core/pointer.h>
#include <korvo/core/rgb.h>
#include <korvo/core/string.h>
#include <korvo/core/variant.h>
#include <korvo/math/arc_cosine.h>
#include <korvo/math/clip.h>
#include <korvo/math/color.h>
#include <korvo/math/convert.h>
#include <korvo/math/parameter.h>
#include <korvo/math/plane.h>
#include <korvo/math/point.h>
#include <korvo/math/precision.h>
#include <korvo/math/rectangle.h>
#include <korvo/math/vector.h>
#include <korvo/polygon/face_triangulation.h>
#include <korvo/polygon/polygon_rank.h>
#include <korvo/renderer/attribute_codes.h>
#include <korvo/scene/face_pattern.h>
