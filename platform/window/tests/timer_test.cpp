// Timers of dialog windows.

#include "platform/window/dialog.h"

#include "platform/window/tests/sample_templates.h"
#include "platform/window/tests/test_support.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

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

void RunFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(DialogTimer, FiresUntilStoppedAndGivesItsId) {
    auto* d = new Ticker;
    ASSERT_TRUE(d->Create());
    d->stopAfter = 3;
    EXPECT_EQ(d->StartTimer(7, 5), 7);
    RunFor(100);
    EXPECT_EQ(d->fired, (std::vector<int>{7, 7, 7}));
    d->Destroy();
    testing::Settle();
}

TEST(DialogTimer, NoTimerWithoutAWindowOrWithIdZero) {
    Ticker d;
    EXPECT_EQ(d.StartTimer(1, 5), 0);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.StartTimer(0, 5), 0);
    // Restarting an id replaces it, so one id fires once per period.
    EXPECT_EQ(d.StartTimer(2, 1000), 2);
    EXPECT_EQ(d.StartTimer(2, 5), 2);
    d.stopAfter = 1;
    RunFor(60);
    EXPECT_EQ(d.fired, (std::vector<int>{2}));
}

TEST(DialogTimer, TimersStopWhenTheWindowEnds) {
    bool deleted = false;
    auto* d = new Ticker(&deleted);
    ASSERT_TRUE(d->Create());
    d->StartTimer(3, 1);
    RunFor(10);
    const int before = Ticker::firedInAll;
    EXPECT_GT(before, 0);
    d->Destroy();
    RunFor(30);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Ticker::firedInAll, before);
}

} // namespace
} // namespace corvex::window
