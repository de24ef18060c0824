#include "files/new_town_dialog.h"

#include "platform/look.h"
#include "core/number_reading.h"
#include "platform/platform.h"
#include "platform/screen.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace burgolan {

namespace {

// The boxes take four characters; a larger current size is still offered in full.
constexpr int kBoxCharacters = 4;

// The boxes' left edges and the labels between them are fixed; a box grows up to the next
// label so that five digits show in this system's font.
constexpr int kBoxHeight = 19;
constexpr int kBoxMinWidth = 33;
constexpr int kBoxMaxWidth = 45;
constexpr int kFrameWidth = 180;

QFont captionFont()
{
    return buttonFont(true);
}

// The frame's caption in its font, made smaller where a substitute font is too wide to show
// the whole caption across the frame.
QFont frameCaptionFont(const QString& caption)
{
    QFont font = captionFont();
    while (font.pointSizeF() > 8 && QFontMetrics(font).horizontalAdvance(caption) > kFrameWidth - 12)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

// The classic 8.25 pt text box font.
QFont boxFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(8.25);
    return font;
}

QLabel* sideLabel(const QString& text, QPoint topRight, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(captionFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->adjustSize();
    label->move(topRight);
    return label;
}

QLineEdit* sideBox(int value, QPoint topLeft, QWidget* parent, const char* name)
{
    auto* box = new SelectAllLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    const QString text = QString::number(value);
    // QLineEdit cuts text set by the program to its maximum length, which would quietly
    // offer 2000 for a town 20000 wide.
    box->setMaxLength(std::max<int>(kBoxCharacters, text.size()));
    box->setText(text);
    box->setFont(boxFont(parent->window()->font()));
    const int width = QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("00000")) + 10;
    box->setGeometry(QRect(topLeft, QSize(std::clamp(width, kBoxMinWidth, kBoxMaxWidth), kBoxHeight)));
    return box;
}

QPushButton* dialogButton(const QString& text, QRect place, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(buttonFont());
    button->setGeometry(place);
    return button;
}

} // namespace

void SelectAllLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    // A click places the cursor after the focus arrives; select again once it has.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

NewTownDialog::NewTownDialog(QSize current, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNew"));
    setWindowTitle(QStringLiteral("New Town"));
    paintDialogBackground(*this);
    setFixedSize(275, 89);

    const QString caption = QStringLiteral("Town Size in Pixels");
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(QStringLiteral("MapSize"));
    frame->setFont(frameCaptionFont(caption));
    frame->setGeometry(4, 5, kFrameWidth, 80);

    // Labels are placed by their top-left corner; right alignment only matters inside them.
    sideLabel(QStringLiteral("X:"), QPoint(21, 34), frame, "Horizontal");
    horiz_ = sideBox(current.width(), QPoint(40, 38), frame, "HorizPixels");
    sideLabel(QStringLiteral("Y:"), QPoint(86, 34), frame, "Vertical");
    vert_ = sideBox(current.height(), QPoint(109, 38), frame, "VertPixels");
    const QString sizes = QStringLiteral("%1 in pixels, 1 to 32767. The box takes four characters: type a larger "
                                         "size with an exponent (2e4 is 20000) or in hexadecimal (&H7FFF).");
    horiz_->setToolTip(sizes.arg(QStringLiteral("The town's width")));
    vert_->setToolTip(sizes.arg(QStringLiteral("The town's height")));

    ok_ = dialogButton(QStringLiteral("Aye"), QRect(193, 14, 74, 30), this, "OK");
    cancel_ = dialogButton(QStringLiteral("Nay"), QRect(193, 47, 74, 30), this, "Cancel");
    ok_->setDefault(true);
    ok_->setToolTip(QStringLiteral("Start a new town of this size (Enter)"));
    cancel_->setToolTip(QStringLiteral("Keep the town as it is (Escape)"));

    setTabOrder(horiz_, vert_);
    setTabOrder(vert_, ok_);
    setTabOrder(ok_, cancel_);
    horiz_->setFocus();

    connect(ok_, &QPushButton::clicked, this, &NewTownDialog::aye);
    connect(cancel_, &QPushButton::clicked, this, &NewTownDialog::nay);
}

QString NewTownDialog::refusedText()
{
    return QStringLiteral("Each side of the town must be a number from %1 to %2 pixels.")
        .arg(kMinTownSide)
        .arg(kMaxTownSide);
}

QString NewTownDialog::refusedTitle()
{
    return QStringLiteral("New Town");
}

void NewTownDialog::aye()
{
    const auto width = townSizeFromText(horiz_->text());
    const auto height = townSizeFromText(vert_->text());
    if (!width || !height) {
        // The town keeps its size; the user corrects the box that does not fit.
        platform().warning(this, refusedText(), refusedTitle());
        QLineEdit* wrong = width ? vert_ : horiz_;
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    chosen_ = QSize(*width, *height);
    new_town_accepted = true;
    accept();
}

void NewTownDialog::nay()
{
    new_town_accepted = false;
    reject();
}

void NewTownDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

void NewTownDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is Nay.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        nay();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NewTownDialog::closeEvent(QCloseEvent* event)
{
    // The close box counts as Nay.
    new_town_accepted = false;
    QDialog::closeEvent(event);
}

} // namespace burgolan
