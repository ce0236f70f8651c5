#pragma once

#include "polygon/arena.h"
#include "polygon/overlay/job.h"

namespace korvo::overlay {

/// Two input edges that meet.
struct Contact {
  enum class Kind {
    overlap,   ///< They share a stretch.
    crossing,  ///< They share a point.
    graze,     ///< They share a point, but are too short or too nearly parallel to be cut there.
  };

  Kind kind;
  Edge_Rank later;
  Edge_Rank earlier;
};

/// The contacts within and between the operands, in the order in which they are to be resolved: all overlaps before
/// any crossing, and each kind by rank.
Arena_Vector<Contact> find_contacts(const Job& job);

}  // namespace korvo::overlay
