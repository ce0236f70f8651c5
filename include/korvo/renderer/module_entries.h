#pragma once

/// @file
/// The entry routines of driver modules. A module defines its own with KORVO_MODULE_ENTRY, under the name given here.
/// Each returns an object that `new` has made and nobody holds yet, or null when it cannot.

class KT_Device_Data;
class KT_Font_Engine_Data;
class KT_Renderer;
class KT_Renderer_Data;

/// "KD_Device": a bottom layer.
using KT_Device_Entry = KT_Device_Data*();

/// "KD_Renderer": a layer built on `device`.
using KT_Renderer_Entry = KT_Renderer_Data*(const KT_Renderer& device);

/// "KD_Font_Engine": a font engine that draws through `renderer`.
using KT_Font_Engine_Entry = KT_Font_Engine_Data*(const KT_Renderer& renderer);
