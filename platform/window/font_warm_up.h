// SPDX-License-Identifier: MIT
// FontWarmUp: loads the system's font configuration on a thread of its own
// while the toolkit connects to the display and the first window is built.
//
// Reading the configuration (dozens of small XML files, then the font
// caches) is the largest single cost before a program's first window can
// show text, and it needs nothing from the toolkit. The toolkit asks for the
// same shared configuration when it first resolves a font: done by then, the
// request returns at once; still loading, both loads run and the library
// keeps one, so the warm-up never delays anything.
//
// Make one before the application object and keep it for the program's life
// (the destructor waits for the thread). Wait() before the first window is
// built lets the toolkit find the configuration loaded, where on a busy
// machine it would otherwise load a second one beside the warm-up.
#pragma once

#include <thread>

namespace corvex::window {

class FontWarmUp {
  public:
    FontWarmUp();
    ~FontWarmUp();

    // Returns once the configuration is loaded.
    void Wait();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    std::thread thread_;
};

} // namespace corvex::window
