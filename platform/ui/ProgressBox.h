#pragma once
// A box that shows how far a long step over pages is ("120 / 1021 ページ")
// with キャンセル, which stops the step. The step runs on the screen's
// thread and tells the box after each page; the running program shows the
// box over the active window once a step of more than a few pages has run
// for half a second (at once when the step follows on one whose box showed,
// as a preview painted after its layout), and keeps the windows painted
// meanwhile. Tests install a ScriptedProgressBox that records each step and
// stops where told.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QDialog;

namespace ui {

class ProgressBox {
public:
    virtual ~ProgressBox() = default;
    // A step starts: the box's title and what the step does.
    virtual void Begin(const QString& title, const QString& text) = 0;
    // done pages of total; false once the user has stopped the step.
    virtual bool Step(int done, int total) = 0;
    // The step has ended (done, stopped or failed): the box goes.
    virtual void End() = 0;
};

// The box in use; the Qt one unless another was installed.
ProgressBox& CurrentProgressBox();
// Installs a box (nullptr: back to the Qt one) and returns the one it
// replaces. The caller keeps ownership.
ProgressBox* SetProgressBox(ProgressBox* box);

class ScopedProgressBox {
public:
    explicit ScopedProgressBox(ProgressBox& box) : previous_(SetProgressBox(&box)) {}
    ~ScopedProgressBox() { SetProgressBox(previous_); }
    ScopedProgressBox(const ScopedProgressBox&) = delete;
    ScopedProgressBox& operator=(const ScopedProgressBox&) = delete;

private:
    ProgressBox* previous_;
};

// A step in the current box for the guard's life.
class ProgressStep {
public:
    ProgressStep(const QString& title, const QString& text) { CurrentProgressBox().Begin(title, text); }
    ~ProgressStep() { CurrentProgressBox().End(); }
    ProgressStep(const ProgressStep&) = delete;
    ProgressStep& operator=(const ProgressStep&) = delete;
    bool operator()(int done, int total) const { return CurrentProgressBox().Step(done, total); }
};

class QtProgressBox : public ProgressBox {
public:
    QtProgressBox();
    ~QtProgressBox() override;
    void Begin(const QString& title, const QString& text) override;
    bool Step(int done, int total) override;
    void End() override;

private:
    struct Box;
    std::unique_ptr<Box> box_;
    QString title_, text_;
    QElapsedTimer clock_;
    QElapsedTimer shownEnded_;  // since the last step whose box showed ended
    qint64 lastShown_ = 0;
    bool follows_ = false;     // this step follows at once on one whose box showed
    QPointer<QWidget> owner_;  // the window the last box showed over
    bool stopped_ = false;
};

// For tests: records every step; from the stopAt-th Step on (counted from
// 1 over the steps since it was made) it answers false.
class ScriptedProgressBox : public ProgressBox {
public:
    struct Seen {
        QString text;
        int done = 0, total = 0;
    };
    void Begin(const QString&, const QString& text) override { text_ = text; }
    bool Step(int done, int total) override {
        seen_.push_back({text_, done, total});
        return stopAt_ == 0 || int(seen_.size()) < stopAt_;
    }
    void End() override {}
    void StopAt(int step) { stopAt_ = step; }
    const std::vector<Seen>& Steps() const { return seen_; }

private:
    QString text_;
    std::vector<Seen> seen_;
    int stopAt_ = 0;
};

}  // namespace ui
