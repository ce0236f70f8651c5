// The libraries, each with a `run` for every kind of input that it can take. All work on one thread and without
// antialiasing, and have the input in their own form before the clock starts. A run has a process of its own, so it
// releases nothing, and aborts when its library fails.
#pragma once

#include "timing.h"
#include "workloads.h"

namespace bench {

namespace with_korvo {
Result run(const Shapes& shapes);
Result run(const Strokes& strokes);
Result run(const Depth_Triangles& triangles);
Result run(const Mesh& mesh);
Result run(const Image& image);
Result run(const Clipped_Shapes& shapes);
Result run(const Overlap& overlap);
Result run(const Rings& rings);
}  // namespace with_korvo

namespace with_cairo {
Result run(const Shapes& shapes);
Result run(const Strokes& strokes);
Result run(const Image& image);
void write_png(Pixels pixels, const char* path);
}  // namespace with_cairo

namespace with_agg {
Result run(const Shapes& shapes);
Result run(const Strokes& strokes);
Result run(const Image& image);
}  // namespace with_agg

namespace with_llvmpipe {
Result run(const Shapes& shapes);
/// Thin strokes only: OpenGL has no caps or joins.
Result run(const Strokes& strokes);
Result run(const Depth_Triangles& triangles);
Result run(const Mesh& mesh);
Result run(const Image& image);
}  // namespace with_llvmpipe

namespace with_memcpy {
Result run(const Image& image);
}

namespace with_clipper {
Result run(const Overlap& overlap);
}

namespace with_geos {
Result run(const Overlap& overlap);
Result run(const Rings& rings);
}  // namespace with_geos

namespace with_glu {
Result run(const Rings& rings);
}

}  // namespace bench
