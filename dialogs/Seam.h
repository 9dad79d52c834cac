#pragma once
// The part every seam shares. A seam stands between the program and something a test must not
// bring up for real (a modal box, a file or print dialog, the desktop's opener): tests give the
// answers in advance (setNextAnswer) and read what would have been shown (history). With test mode
// on, nothing real is ever shown and an unanswered run takes the seam's own test answer; the
// history is kept in test mode only, so the running program keeps nothing.
//
// Each seam derives from Seam<Answer, Shown> with the type of one answer and of one record. Every
// seam has the same verbs: setTestMode, setNextAnswer, history, reset.

#include <QList>

#include <optional>
#include <utility>

namespace numiva {

template <typename Answer, typename Shown>
class Seam {
public:
    // Test mode on: nothing real is shown. Switching it off also forgets what reset() forgets.
    static void setTestMode(bool on)
    {
        state().testMode = on;
        if (!on)
            reset();
    }
    static bool testMode() { return state().testMode; }

    // Answers the next run (answers are used in order, one per run).
    static void setNextAnswer(Answer answer) { state().answers.append(std::move(answer)); }

    // Every run while test mode was on, in order.
    static const QList<Shown>& history() { return state().history; }

    // Back to the start: forgets the history and every answer not used yet.
    static void reset()
    {
        state().history.clear();
        state().answers.clear();
    }

protected:
    // The answer given in advance for this run, if any.
    static std::optional<Answer> takeAnswer()
    {
        if (state().answers.isEmpty())
            return std::nullopt;
        return state().answers.takeFirst();
    }

    static void record(Shown shown)
    {
        if (state().testMode)
            state().history.append(std::move(shown));
    }

private:
    struct State {
        bool testMode = false;
        QList<Answer> answers;
        QList<Shown> history;
    };
    static State& state()
    {
        static State s;
        return s;
    }
};

}  // namespace numiva
