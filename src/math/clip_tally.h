#pragma once

#include <korvo/math/clip.h>

namespace korvo {

/// Sums up the clip codes of a primitive. One without points is rejected.
class Clip_Tally {
public:
  void add(KT_Clip_Code code) {
    inside_ += code == KT_Clip::inside;
    common_ &= code;
    union_ |= code;
  }

  int result() const {
    if (inside_ > 0) {
      return inside_;
    }
    return common_ != 0 ? clip_rejected : clip_undecided;
  }

  KT_Clip_Code code_union() const { return union_; }

private:
  int inside_ = 0;
  KT_Clip_Code common_ = ~KT_Clip::inside;
  KT_Clip_Code union_ = KT_Clip::inside;
};

}  // namespace korvo
