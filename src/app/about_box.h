#pragma once
// frmAbout: the program's picture, name and maker with a link to the maker's web page.
// Modeless; one at a time.
#include <QDialog>
#include <QLabel>
#include <QUrl>

class QPushButton;

namespace burgolan {

class MainWindow;

// The maker's web page that the link opens.
inline const QUrl kMakerPage(QStringLiteral("https://www.burgolan.example/"));

// A label that reports a left click released over it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* Image1() const { return image_; }
    QWidget* Shape1() const { return shape_; }
    QLabel* Label1() const { return name_; }
    QLabel* Label2() const { return maker_; }
    LinkLabel* label_website() const { return website_; }
    QPushButton* Command1() const { return ok_; }

private:

    QLabel* image_ = nullptr;
    QWidget* shape_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* maker_ = nullptr;
    LinkLabel* website_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Help > About: shows the About box, or brings the open one to the front.
void installAboutBox(MainWindow& window);

} // namespace burgolan
