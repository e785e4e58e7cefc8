// SPDX-License-Identifier: MIT
// RegisterForm: what the Store and Recall dialogs know and do, apart from
// their widgets. Each dialog forwards the clicks of its twenty register
// buttons here and runs CloseCheck when OK ends it; a terminal front end
// drives the same form.
#pragma once

#include "calc/engine/engine.h"
#include "calc/resources/resource_ids.h"

#include <array>
#include <cstdint>

namespace corvex::shell {

// Which way a register dialog moves a value.
enum class RegisterAction {
    Store,  // W, rounded to double, into the register
    Recall, // the register, widened exactly to extended, into W
};

// Moves a value between W and the register picked last. Nothing is written
// before OK.
class RegisterForm {
  public:
    // No register picked yet.
    RegisterForm(engine::CalcEngine& engine, RegisterAction action)
        : engine_(&engine), action_(action) {}

    RegisterAction Action() const { return action_; }

    // The dialog's set-up: register 00 is checked and picked.
    void Init() { Pick(0); }

    // Register k (0 to 19) is picked: it alone is marked. For Store, W
    // rounded to double becomes the value OK would store into it, W as it is
    // at the pick. Any other k is ignored.
    void Pick(int k);

    // OK: the marked register receives its value (Store), or W receives the
    // marked register (Recall). Always lets the dialog end.
    void CloseCheck();

    // The marked register, or -1 before init.
    int Picked() const;

    // The dialog answered at once: set up, register k picked, then OK.
    void Choose(int k) {
        Init();
        Pick(k);
        CloseCheck();
    }

  private:
    engine::CalcEngine* engine_;
    RegisterAction action_;
    std::array<double, engine::kRegisterCount> candidates_{};
    std::array<std::int16_t, engine::kRegisterCount> chosen_{};
};

} // namespace corvex::shell
