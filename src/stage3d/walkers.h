// The walks along one run. They drop what cannot be seen and hand the rest down in as few strips as the plan allows.
#pragma once

#include <span>

#include "stage3d/attribute_source.h"
#include "stage3d/sink.h"
#include "stage3d/topology.h"

namespace korvo::stage3d {

/// `strip` is an empty buffer in the layout of the source's plan, with room for the run. `clear` says that no point of
/// the frame is behind the w limit and that no plane cuts; it spares work, and changes nothing that is drawn.
template <class Point>
void walk_triangles(const Sink& sink, const Run& run, Attribute_Source<Point>& source, Strip_Buffer<Point>& strip,
                    bool clear);

/// Walks runs that hold one triangle each, all with the source's plan, whose layout `carries_colors_only`. The same as
/// `walk_triangles` on each run, with less to do between them.
template <class Point>
void walk_single_triangles(const Sink& sink, std::span<const Run> runs, Attribute_Source<Point>& source);

template <class Point>
void walk_segments(const Sink& sink, const Run& run, Attribute_Source<Point>& source, Strip_Buffer<Point>& strip,
                   bool clear);

}  // namespace korvo::stage3d
