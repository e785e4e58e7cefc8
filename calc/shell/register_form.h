// SPDX-License-Identifier: MIT
// StoreForm and RecallForm: what the Store and Recall dialogs know and do,
// apart from their widgets. Each dialog forwards the clicks of its twenty
// register buttons here and runs CloseCheck when OK ends it; a terminal front
// end drives the same forms.
#pragma once

#include "calc/engine/engine.h"
#include "calc/resources/resource_ids.h"

#include <array>
#include <cstdint>

namespace corvex {

// Copies W into the register picked last. Nothing is written before OK.
class StoreForm {
  public:
    // No register picked yet.
    explicit StoreForm(CalcEngine& engine) : engine_(&engine) {}

    // The dialog's set-up: register 00 is checked and picked.
    void Init() { Pick(0); }

    // Register k (0 to 19) is picked: it alone is marked, and W rounded to
    // double becomes the value OK would store into it. Any other k is ignored.
    void Pick(int k);

    // OK: the marked register receives its value. Always lets the dialog end.
    void CloseCheck();

    // The marked register, or -1 before init.
    int Picked() const;

  private:
    CalcEngine* engine_;
    std::array<double, kRegisterCount> candidates_{};
    std::array<std::int16_t, kRegisterCount> chosen_{};
};

// Copies the register picked last into W. Nothing is written before OK.
class RecallForm {
  public:
    explicit RecallForm(CalcEngine& engine) : engine_(&engine) {}

    void Init() { Pick(0); }

    // Register k (0 to 19) is picked; any other k is ignored.
    void Pick(int k);

    // OK: W receives the marked register, widened exactly to extended. Always
    // lets the dialog end.
    void CloseCheck();

    int Picked() const;

  private:
    CalcEngine* engine_;
    std::array<std::int16_t, kRegisterCount> chosen_{};
};

} // namespace corvex
