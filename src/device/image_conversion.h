// The converters between colour systems. Each takes the arguments of the DCI image action of its source format, and
// sends the dithered block to the DCI image action of its target format. Empty and ill-formed blocks draw nothing.
#pragma once

#include <korvo/renderer/action.h>

namespace korvo {

using Bitonal_Converter = KT_Action_Function<KT_Action::Draw_DCI_Bitonal_Image>;
using Index8_Converter = KT_Action_Function<KT_Action::Draw_DCI_Index8_Image>;
using Gray8_Converter = KT_Action_Function<KT_Action::Draw_DCI_Gray8_Image>;
using RGB32_Converter = KT_Action_Function<KT_Action::Draw_DCI_RGB32_Image>;

}  // namespace korvo

extern korvo::Bitonal_Converter* const KD_Convert_Bitonal_To_Index8;
extern korvo::Bitonal_Converter* const KD_Convert_Bitonal_To_RGB32;
extern korvo::Bitonal_Converter* const KD_Convert_Bitonal_To_Gray8;
extern korvo::Bitonal_Converter* const KD_Convert_Bitonal_To_CMYK32;

extern korvo::Index8_Converter* const KD_Convert_Index8_To_RGB32;
extern korvo::Index8_Converter* const KD_Convert_Index8_To_Bitonal;
extern korvo::Index8_Converter* const KD_Convert_Index8_To_Gray8;
extern korvo::Index8_Converter* const KD_Convert_Index8_To_CMYK32;

extern korvo::Gray8_Converter* const KD_Convert_Gray8_To_Index8;
extern korvo::Gray8_Converter* const KD_Convert_Gray8_To_RGB32;
extern korvo::Gray8_Converter* const KD_Convert_Gray8_To_Bitonal;
extern korvo::Gray8_Converter* const KD_Convert_Gray8_To_CMYK32;

extern korvo::RGB32_Converter* const KD_Convert_RGB32_To_Index8;
extern korvo::RGB32_Converter* const KD_Convert_RGB32_To_Bitonal;
extern korvo::RGB32_Converter* const KD_Convert_RGB32_To_Gray8;
extern korvo::RGB32_Converter* const KD_Convert_RGB32_To_CMYK32;

// These leave out the pixels of alpha 0, and draw all others unblended.
extern korvo::RGB32_Converter* const KD_Convert_Blended_RGB32_To_Index8;
extern korvo::RGB32_Converter* const KD_Convert_Blended_RGB32_To_Gray8;
extern korvo::RGB32_Converter* const KD_Convert_Blended_RGB32_To_CMYK32;

namespace korvo {

// Within one colour system: to the device's packing, resolution or bitonal format.
extern RGB32_Converter* const convert_to_native_rgb32;
extern Gray8_Converter* const convert_to_native_gray8;
extern Bitonal_Converter convert_to_native_bitonal;

}  // namespace korvo
