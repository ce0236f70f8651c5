// The standard actions on whole pictures.

#include <cstdint>

#include <korvo/renderer/renderer.h>
#include <korvo/renderer/rendition.h>
#include <korvo/scene/image.h>

// Clears by drawing a strip of two triangles over the hard clip in the rendition's background
// colour.
void KD_Standard_Clear_Drawing_Buffer(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  // Triangles leave out their top and right edges.
  const KT_Int_Rectangle& clip = rendition->hard_clip();
  // A clip that ends at column 639 needs a strip up to 640. The sum is made in 64 bits, so a clip
  // ending at the largest int saturates instead of wrapping round.
  const int right = korvo::saturate_to_int(std::int64_t{clip.x_max} + 1);
  const int top = korvo::saturate_to_int(std::int64_t{clip.y_max} + 1);
  const KT_DCI_Point strip[] = {
      {clip.x_min, clip.y_min, 0}, {clip.x_min, top, 0}, {right, clip.y_min, 0}, {right, top, 0}};
  renderer->action<KT_Action::Draw_DCI_Colorized_Polytriangle>()(
      rendition, 4, strip, &rendition->color().background_color.rgb, /*single=*/true);
}

void KD_Standard_Create_Frame_Buffer(const KT_Renderer_Data*, int width, int height, const KT_Image_Format* format,
                                     KT_Shared_Image* buffer) {
  // Without a format or a buffer the call does nothing, and an existing buffer keeps its old
  // image.
  if (format && buffer) *buffer = KT_Shared_Image(width, height, *format, /*alignment=*/0, nullptr, /*share=*/false);
}

void KD_Standard_Display_Frame_Buffer(const KT_Renderer_Data* renderer, const KT_DCI_Point* corner1,
                                      const KT_DCI_Point* corner2, const KT_Shared_Image* buffer, int dx, int dy) {
  if (!corner1 || !corner2) return;
  KT_Rendition rendition(renderer);
  // The clip confines the picture to the rectangle between the two corners, wherever the offset
  // below puts the image.
  rendition.set_hard_clip({corner1->x, corner2->x, corner2->y, corner1->y});
  rendition.writable_transform().has_z_buffer = false;
  rendition.set_advanced_options(KT_Advanced_Options::frame_buffer_display);

  // The offset moves the corner against `dx` but along `dy`: from (100, 200), a `dx` of 10 and a
  // `dy` of 5 lead to (90, 205).
  const KT_DCI_Point corner(korvo::saturate_to_int(std::int64_t{corner1->x} - dx),
                            korvo::saturate_to_int(std::int64_t{corner1->y} + dy), 0);
  renderer->action<KT_Action::Draw_2DI_Image>()(&rendition, &corner, buffer);
}
