/*
 * Supplies layers and devices that record their driver hooks as "name event" lines in a shared
 * log, together with a ready-made stack of them. Tests steer a probe through its public fields and
 * read the results from those fields or from the log.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <korvo/core/pointer.h>
#include <korvo/renderer/device.h>

namespace korvo::test {

using Log = std::vector<std::string>;

/// A layer or device that writes the calls of its driver hooks into a log.
template <class Base>
class Probe : public Base {
public:
  // The pack lets the same constructor build a probe without a parent, as for the device of a
  // Chain, or on top of one.
  template <class... Parent>
  Probe(std::string name, Log& log, const Parent*... parent) : Base(parent...), name_(std::move(name)), log_(log) {}

  int establish_configuration() override {
    note("establish");
    return status;
  }
  void begin_picture(const KT_Document_Info* given) override {
    document = given;
    note("begin");
  }
  void end_picture() override { note("end"); }
  void update(const KT_Int_Rectangle& area) override {
    std::string bounds;
    for (const int bound : {area.x_min, area.x_max, area.y_min, area.y_max})
      bounds.append(" ").append(std::to_string(bound));
    note("update" + bounds);
  }

  using Base::set_action;
  using Base::set_standard_actions;
  using Base::update;

  int status = 0;
  const KT_Document_Info* document = nullptr;

private:
  void note(const std::string& event) { log_.push_back(name_ + ' ' + event); }

  std::string name_;
  Log& log_;
};

using Probe_Layer = Probe<KT_Renderer_Data>;

class Probe_Device : public Probe<KT_Device_Data> {
public:
  using Probe::Probe;

  void palette_changed() override {
    // The throw comes before the count, so a failed change leaves palette_changes as it was.
    if (throws_on_palette) throw std::runtime_error("no colour map");
    ++palette_changes;
  }

  int palette_changes = 0;
  bool throws_on_palette = false;
};

/// A device and two layers, which only `handle`, on the top one, keeps alive.
struct Chain {
  // Members are built in this order and destroyed in reverse: the log exists before the probes
  // that refer to it and outlives the handle that releases them.
  Log log;
  Probe_Device* device = new Probe_Device("device", log);
  Probe_Layer* middle = new Probe_Layer("middle", log, device);
  Probe_Layer* top = new Probe_Layer("top", log, middle);
  KT_Renderer handle{top};
};

}  // namespace korvo::test
