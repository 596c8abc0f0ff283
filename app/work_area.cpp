#include "work_area.h"

#include <QEvent>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// `inner` moved the least way into `outer`, or to its top left corner
// where it is the larger.
QPoint inside(const QRect& inner, const QRect& outer) {
    const int x = std::clamp(inner.left(), outer.left(), std::max(outer.left(), outer.right() + 1 - inner.width()));
    const int y = std::clamp(inner.top(), outer.top(), std::max(outer.top(), outer.bottom() + 1 - inner.height()));
    return {x, y};
}

// Watches the window's showing and the screens it comes onto.
class WorkAreaKeeper : public QObject {
public:
    explicit WorkAreaKeeper(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && !watching_) {
            watching_ = true;
            // Before the window is mapped its frame is not known yet: the
            // window alone is fitted now, and the whole frame once the
            // window is on the screen.
            fit(Fit::size);
            QWindow* handle = window_.windowHandle();
            handle->installEventFilter(this);
            // Only made shorter: the window may be on its way, dragged by
            // the user, who places it.
            connect(handle, &QWindow::screenChanged, this, [this] { fit(Fit::framed_size); });
        } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose && !exposed_ &&
                   window_.windowHandle()->isExposed()) {
            exposed_ = true;
            fit(Fit::framed_size_and_place);
        }
        return false;
    }

private:
    enum class Fit { size, framed_size, framed_size_and_place };

    void fit(Fit what) {
        if (window_.windowState() != Qt::WindowNoState) return;  // the window manager's to place
        const QScreen* screen = window_.screen();
        if (!screen) return;
        const QRect area = screen->availableGeometry();
        const QRect frame = what == Fit::size ? window_.geometry() : window_.frameGeometry();
        const QSize frame_extra = frame.size() - window_.size();
        const QSize fitted = window_.size()
                                 .boundedTo(area.size() - frame_extra)
                                 .expandedTo(window_.minimumSize());
        if (fitted != window_.size()) window_.resize(fitted);
        if (what != Fit::framed_size_and_place) return;
        const QRect fitted_frame(frame.topLeft(), fitted + frame_extra);
        const QPoint place = inside(fitted_frame, area);
        // move() places a window's frame.
        if (place != frame.topLeft()) window_.move(place);
    }

    QWidget& window_;
    bool watching_ = false;
    bool exposed_ = false;
};

}  // namespace

void keep_in_work_area(QWidget& window) {
    new WorkAreaKeeper(window);
}
