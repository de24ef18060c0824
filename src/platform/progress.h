#pragma once
// A long task's progress bar with a Cancel button (the PDF export, opening a town), through the
// platform seam so tests can cancel it.
namespace burgolan {

class Progress {
public:
    virtual ~Progress() = default;
    // `done` of the steps are finished; lets the windows repaint. False once the user cancelled.
    virtual bool advance(int done) = 0;
};

} // namespace burgolan
