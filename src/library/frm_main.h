// frmMain: the main window. For now it holds the picture list, the preview,
// the four buttons, the window menu with "Properties", the help key and the
// exit command; the slideshow, options and file commands come later.
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class AppSettings;
class CBalloonToolTip;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain(AppSettings& settings, QWidget* parent = nullptr);

    // The mode tag: "" normal window, "3" full-screen slideshow, "4" log-on run.
    const QString& Tag() const { return m_tag; }
    void SetTag(const QString& tag) { m_tag = tag; }
    std::int16_t TickState() const { return m_tickState; }
    void SetTickState(std::int16_t state) { m_tickState = state; }

    // Shows the folder's pictures; the names come with their full paths.
    void ShowPictureFolder(const QString& folder, const QMap<QString, QString>& imagePaths);
    const QMap<QString, QString>& ImagePaths() const { return m_imagePaths; }

    // The normal window at the size stored in twips; 0 gives the smallest
    // size the window system allows. Kept above other windows.
    void ShowNormal(int widthTwips, int heightTwips);
    // The full-screen slideshow face.
    void ShowFullScreenSlideshow();
    // Created once at start-up and kept.
    void CreateToolTip();

    // The exit command: stores the window size in twips, rewrites the
    // settings file and ends the process.
    void ShowEndMsg();
    void PropertiesMenu_Click();

    QListWidget* lstImages() const { return m_list; }
    QLabel* Pd() const { return m_preview; }
    QLabel* lblPath() const { return m_path; }
    QPushButton* cmdOperation(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    QMenu* FormMenu() const { return m_formMenu; }
    CBalloonToolTip* ToolTip() const { return m_toolTip; }
    const QString& PdTag() const { return m_pdTag; }

    // Window size in twips at this screen's dpi.
    int WidthTwips() const;
    int HeightTwips() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double Dpi() const;

    AppSettings& m_settings;
    QString m_tag;
    QString m_pdTag = QStringLiteral("0");
    std::int16_t m_tickState = 0;
    QMap<QString, QString> m_imagePaths;
    QListWidget* m_list = nullptr;
    QLabel* m_pathCaption = nullptr;
    QLabel* m_path = nullptr;
    QLabel* m_preview = nullptr;
    std::array<QPushButton*, 4> m_buttons {};
    QMenu* m_formMenu = nullptr;
    CBalloonToolTip* m_toolTip = nullptr;
};
