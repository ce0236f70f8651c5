// Mesa's software OpenGL, through OSMesa.

#include <cstdlib>
#include <cstring>

#include <GL/osmesa.h>

#include "contestants.h"
#include "libraries/glu.h"

namespace bench::with_llvmpipe {
namespace {

void open_context() {
  constexpr int depth_bits = 24;
  // Mesa reads these variables when it sets up the driver, so they must come before the context.
  // Zero threads leaves the rasterizing to the calling thread.
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  setenv("LP_NUM_THREADS", "0", 1);
  const OSMesaContext context = OSMesaCreateContextExt(OSMESA_BGRA, depth_bits, 0, 0, nullptr);
  // The renderer's name is checked because Mesa may fall back on another driver, and the times
  // would then belong to that one.
  if (!context || !OSMesaMakeCurrent(context, frame().data(), GL_UNSIGNED_BYTE, frame_width, frame_height) ||
      !std::strstr(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), "llvmpipe")) {
    std::abort();
  }
  // Row 0 of the buffer is the top row, as in the other libraries' frames.
  OSMesaPixelStore(OSMESA_Y_UP, 0);
  glDisable(GL_DITHER);
  glClearColor(0, 0, 0, 1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glMatrixMode(GL_PROJECTION);
  // Bottom and top are swapped, so y runs downward as in the workloads. Near 0 and far -1 map a z
  // of 0 to depth 0 and a z of 1 to depth 1. The matrix mode stays at projection, so later matrix
  // calls change this matrix.
  glOrtho(0, frame_width, frame_height, 0, 0, -1);
}

Result time_commands(const Task& issue) {
  const auto draw = [&] {
    issue();
    // OpenGL may return before it has drawn anything; waiting here keeps the rendering inside the
    // measured time, and that of the clearing out of it.
    glFinish();
  };
  const auto clear = [] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
  };
  const Result result = time_drawing(frame(), draw, clear);
  // Errors stay recorded until they are read, so this one check also covers the setup before it.
  if (glGetError() != GL_NO_ERROR) std::abort();
  return result;
}

void draw_flat_triangles(const std::vector<float>& xy, const std::vector<std::uint32_t>& colors) {
  glShadeModel(GL_FLAT);
  glEnableClientState(GL_COLOR_ARRAY);
  // OpenGL reads the arrays from client memory when it draws, so they must not move or change
  // before `glDrawArrays`. `colors` needs one entry for each vertex, as its size gives the count.
  glVertexPointer(2, GL_FLOAT, 0, xy.data());
  glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, 0, colors.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(colors.size()));
}

void use_texture(const Depth_Triangles& triangles) {
  glEnable(GL_TEXTURE_2D);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture_size, texture_size, 0, GL_BGRA, GL_UNSIGNED_BYTE,
               triangles.texture.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, 0, triangles.uv.data());
}

void use_light(const Mesh& mesh) {
  const auto gray = [](float level) { return std::array{level, level, level, 1.0f}; };
  // A w of 0 makes this a direction instead of a place. The modelview matrix is still the
  // identity, so the direction is used as it stands.
  const float to_light[] = {mesh.to_light[0], mesh.to_light[1], mesh.to_light[2], 0};
  const float color[] = {mesh.color[0], mesh.color[1], mesh.color[2], 1};
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, gray(mesh.ambient).data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, gray(mesh.diffuse).data());
  glLightfv(GL_LIGHT0, GL_POSITION, to_light);
  glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, color);
}

}  // namespace

// Triangles go out in one call. Other polygons go through GLU first, which is timed too.
Result run(const Shapes& shapes) {
  open_context();
  std::vector<std::uint32_t> colors;
  if (shapes.points_each == 3) {
    // Each shape's colour is repeated for its three vertices.
    for (const std::uint32_t color : shapes.colors) colors.insert(colors.end(), 3, color);
    return time_commands([&] { draw_flat_triangles(shapes.xy, colors); });
  }

  with_glu::Tessellator tessellator;
  std::vector<float> xy;
  return time_commands([&] {
    xy.clear();
    colors.clear();
    for (int i = 0; i < shapes.count(); ++i) {
      tessellator.begin();
      tessellator.add_ring({shapes.points(i), shapes.points(i) + 2 * shapes.points_each});
      tessellator.end();
      xy.insert(xy.end(), tessellator.triangles().begin(), tessellator.triangles().end());
      // Only the new vertices get this colour. If the first shape yields two triangles, `xy` holds
      // 12 numbers and `colors` grows to 6; the next shape fills from there.
      colors.resize(xy.size() / 2, shapes.colors[i]);
    }
    draw_flat_triangles(xy, colors);
  });
}

Result run(const Strokes& strokes) {
  constexpr int stipple_bits = 16;
  open_context();
  glTranslatef(0.5f, 0.5f, 0);
  glShadeModel(GL_FLAT);
  glVertexPointer(2, GL_FLOAT, 0, strokes.xy.data());
  if (strokes.dash > 0) {
    // The stipple pattern has 16 bits and repeats after them, so no other period can be drawn. The
    // lowest bit comes first: a dash of 10 sets the bits 0 to 9, which is 1023, and leaves a gap
    // of 6.
    if (strokes.dash + strokes.gap != stipple_bits) std::abort();
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, (1 << strokes.dash) - 1);
  }
  return time_commands([&] {
    // A call for each strip keeps the strips apart and starts the stipple afresh.
    for (int i = 0; i < strokes.count(); ++i) {
      const Channels color(strokes.colors[i]);
      glColor3ub(color.red, color.green, color.blue);
      glDrawArrays(GL_LINE_STRIP, i * strokes.points_each, strokes.points_each);
    }
  });
}

Result run(const Depth_Triangles& triangles) {
  std::vector<float> xyzw;
  for (int i = 0; i < triangles.vertex_count(); ++i) {
    const float* xyz = &triangles.xyz[3 * i];
    const float w = triangles.w.empty() ? 1 : triangles.w[i];
    // OpenGL divides by w, so multiplying first brings the point back to its place: (10, 20, 0.5)
    // with a w of 2 goes in as (20, 40, 1, 2). The w then serves only to interpolate the texture
    // in perspective.
    xyzw.insert(xyzw.end(), {xyz[0] * w, xyz[1] * w, xyz[2] * w, w});
  }

  open_context();
  glVertexPointer(4, GL_FLOAT, 0, xyzw.data());
  glEnable(GL_DEPTH_TEST);
  if (triangles.texture.empty()) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, 0, triangles.colors.data());
  } else {
    use_texture(triangles);
  }
  return time_commands([&] { glDrawArrays(GL_TRIANGLES, 0, triangles.vertex_count()); });
}

Result run(const Mesh& mesh) {
  open_context();
  // Half the height of the view at the near plane: with a nearest depth of 1 and a focal length of
  // 2, `top` is 0.5. The width follows the shape of the frame.
  const double top = mesh.nearest / mesh.focal_length, right = top * frame_width / frame_height;
  // Drops the pixel projection of `open_context`, which would otherwise be multiplied with the
  // frustum. Here y runs upward.
  glLoadIdentity();
  glFrustum(-right, right, -top, top, mesh.nearest, mesh.farthest);
  glEnable(GL_DEPTH_TEST);
  glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
  if (!mesh.edges.empty()) {
    glColor3fv(mesh.color.data());
    return time_commands([&] {
      // Starts again at the first index each time the task runs.
      const int* first = mesh.edges.data();
      for (const int length : mesh.edge_lengths) {
        glDrawElements(GL_LINE_STRIP, length, GL_UNSIGNED_INT, first);
        first += length;
      }
    });
  }

  glEnable(GL_CULL_FACE);
  use_light(mesh);
  glEnableClientState(GL_NORMAL_ARRAY);
  glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
  if (!mesh.triangles.empty()) {
    const int count = static_cast<int>(mesh.triangles.size());
    return time_commands([&] { glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, mesh.triangles.data()); });
  }
  return time_commands([&] {
    // The strips lie end to end in the vertex arrays, so strip `i` starts at `i * strip_length`
    // and needs no indices.
    for (int i = 0; i < mesh.strip_count; ++i) {
      glDrawArrays(GL_TRIANGLE_STRIP, i * mesh.strip_length, mesh.strip_length);
    }
  });
}

Result run(const Image& image) {
  open_context();
  glRasterPos2i(0, 0);
  // `glDrawPixels` builds an image upward from the raster position. The negative zoom makes its
  // rows go down from the top left corner instead.
  glPixelZoom(1, -1);
  return time_commands([&] { glDrawPixels(frame_width, frame_height, GL_BGRA, GL_UNSIGNED_BYTE, image.data()); });
}

}  // namespace bench::with_llvmpipe
