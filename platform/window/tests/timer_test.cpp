// SPDX-License-Identifier: MIT
// Timers of dialog windows.

#include "platform/window/dialog.h"

#include "platform/window/tests/sample_templates.h"
#include "platform/window/tests/test_support.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace corvex::window {
namespace {

class Ticker : public Dialog {
  public:
    explicit Ticker(bool* deleted = nullptr) : Dialog(nullptr, testing::kPad), deleted_(deleted) {}
    ~Ticker() override {
        if (deleted_)
            *deleted_ = true;
    }
    std::vector<int> fired;
    int stopAfter = 0;
    static inline int firedInAll = 0;

  protected:
    void TimerFired(int id) override {
        ++firedInAll;
        fired.push_back(id);
        if (stopAfter && static_cast<int>(fired.size()) >= stopAfter)
            StopTimer(id);
    }

  private:
    bool* deleted_;
};

// Timers fire when the machine gets round to them: a test waits for what it
// expects with a deadline far beyond any period used here, so that a busy
// machine only makes it slower.
constexpr int kDeadlineMs = 30000;

bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kDeadlineMs);
}

// Lets the event loop run for a while, for checks that something does not
// happen: a slow machine can only let such a check pass, never fail it.
void RunFor(int ms) {
    QTest::qWait(ms);
}

TEST(DialogTimer, FiresUntilStoppedAndGivesItsId) {
    auto* d = new Ticker;
    ASSERT_TRUE(d->Create());
    d->stopAfter = 3;
    EXPECT_EQ(d->StartTimer(7, 5), 7);
    ASSERT_TRUE(WaitFor([&] { return d->fired.size() >= 3; }));
    // Stopped by its third firing: no fourth comes.
    RunFor(50);
    EXPECT_EQ(d->fired, (std::vector<int>{7, 7, 7}));
    d->Destroy();
    testing::Settle();
}

TEST(DialogTimer, NoTimerWithoutAWindowOrWithIdZero) {
    Ticker d;
    EXPECT_EQ(d.StartTimer(1, 5), 0);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.StartTimer(0, 5), 0);
    // Restarting an id replaces it: once stopped, the id fires no more, so
    // the first period cannot still be running beside the second.
    EXPECT_EQ(d.StartTimer(2, 150), 2);
    EXPECT_EQ(d.StartTimer(2, 5), 2);
    d.stopAfter = 1;
    ASSERT_TRUE(WaitFor([&] { return !d.fired.empty(); }));
    RunFor(400);
    EXPECT_EQ(d.fired, (std::vector<int>{2}));
}

TEST(DialogTimer, TimersStopWhenTheWindowEnds) {
    bool deleted = false;
    auto* d = new Ticker(&deleted);
    ASSERT_TRUE(d->Create());
    d->StartTimer(3, 1);
    ASSERT_TRUE(WaitFor([] { return Ticker::firedInAll > 0; }));
    const int before = Ticker::firedInAll;
    d->Destroy();
    // Between the end of the window and the object's deletion, nothing fires.
    ASSERT_TRUE(WaitFor([&] { return deleted; }));
    EXPECT_EQ(Ticker::firedInAll, before);
}

} // namespace
} // namespace corvex::window
