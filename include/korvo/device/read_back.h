/// @file
/// Read-back for devices that have nothing to read.
#pragma once

#include <korvo/renderer/action.h>

/// @name Empty read-back
/// Both empty the caller's image handle. The standard table holds neither, and leaves the handle as it was.
/// @{
KORVO_API KT_Action_Function<KT_Action::Read_DCI_Color_Image> KD_Standard_Read_DCI_Color_Image;
KORVO_API KT_Action_Function<KT_Action::Read_DCI_Depth_Image> KD_Standard_Read_DCI_Depth_Image;
/// @}
