// Blocks of the device's own colour system that it cannot take as they are. Each function takes the arguments of the
// DCI image action of its format, and goes one step towards the device: it brings the block into the device's form or,
// when it has that already, cuts it to the complex clip. A block that needs neither is left to the device.
#pragma once

#include "device/image_conversion.h"

korvo::RGB32_Converter KD_Draw_Clipped_DCI_RGB32_Image;
korvo::Index8_Converter KD_Draw_Clipped_DCI_Index8_Image;
korvo::Gray8_Converter KD_Draw_Clipped_DCI_Gray8_Image;
korvo::Bitonal_Converter KD_Draw_Clipped_DCI_Bitonal_Image;
