/*
 * Builds the paging bar: previous and next buttons around a centred label naming the persons
 * shown. The buttons, and the Alt+Page Up and Alt+Page Down shortcuts that click them, only emit
 * pageRequested with the neighbouring page number. The bar changes its page only when its owner
 * calls setPages, which also enables the buttons and hides the bar when there is a single page.
 */
#include "report/ReportPageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>

namespace numiva {

ReportPageBar::ReportPageBar(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Страницы отчёта"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    previous_ = new QPushButton(QStringLiteral("‹ Предыдущие"), this);
    previous_->setObjectName(QStringLiteral("ReportPagePrevious"));
    previous_->setAccessibleName(QStringLiteral("Предыдущая страница отчёта"));
    previous_->setToolTip(QStringLiteral("Предыдущая страница отчёта (Alt+Page Up)"));
    next_ = new QPushButton(QStringLiteral("Следующие ›"), this);
    next_->setObjectName(QStringLiteral("ReportPageNext"));
    next_->setAccessibleName(QStringLiteral("Следующая страница отчёта"));
    next_->setToolTip(QStringLiteral("Следующая страница отчёта (Alt+Page Down)"));
    range_ = new QLabel(this);
    range_->setObjectName(QStringLiteral("ReportPageRange"));
    range_->setAlignment(Qt::AlignCenter);
    layout->addWidget(previous_);
    layout->addWidget(range_, 1);
    layout->addWidget(next_);

    // page_ is read at click time, so each request is relative to the page last given to setPages.
    connect(previous_, &QPushButton::clicked, this, [this] { emit pageRequested(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { emit pageRequested(page_ + 1); });
    // The keys work wherever the focus is in the window, while there are pages to go to.
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp), this);
    back->setContext(Qt::WindowShortcut);
    connect(back, &QShortcut::activated, previous_, &QPushButton::click);
    auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown), this);
    forward->setContext(Qt::WindowShortcut);
    connect(forward, &QShortcut::activated, next_, &QPushButton::click);
    // The bar starts as one page, so it stays hidden until the owner sets more.
    setPages(0, 1, 0, 0, 0);
}

QString ReportPageBar::rangeText(int first, int shown, int total)
{
    // A Russian locale groups digits: first 100, shown 100 and total 100000 give persons 101–200
    // of 100 000.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    return QStringLiteral("Персоны %1–%2 из %3")
        .arg(russian.toString(first + 1), russian.toString(first + shown), russian.toString(total));
}

void ReportPageBar::setPages(int page, int pages, int first, int shown, int total)
{
    page_ = page;
    pages_ = pages;
    range_->setText(rangeText(first, shown, total));
    range_->setAccessibleName(range_->text());
    previous_->setEnabled(page > 0);
    // With page 0 of 3, only next is enabled; with page 2 of 3, only previous is.
    next_->setEnabled(page + 1 < pages);
    setVisible(pages > 1);
}

}  // namespace numiva
