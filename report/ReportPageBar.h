#pragma once
// The bar over the visible report when it has more persons than one page shows: which persons the
// page holds, and buttons to the page before and after (also Alt+Page Up and Alt+Page Down). With
// one page only the bar is hidden.

#include <QWidget>

class QLabel;
class QPushButton;

namespace numiva {

class ReportPageBar : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageBar(QWidget* parent = nullptr);

    // The page shown (0 = first) of pages; its persons first + 1 to first + shown of total.
    void setPages(int page, int pages, int first, int shown, int total);
    int page() const { return page_; }
    int pages() const { return pages_; }

    // "Персоны 101–200 из 100 000"
    static QString rangeText(int first, int shown, int total);

signals:
    void pageRequested(int page);

private:
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* range_ = nullptr;
    int page_ = 0;
    int pages_ = 1;
};

}  // namespace numiva
