// frmProperties: the properties dialog. Every entry of the settings table is
// one row of an edit grid, name and value; the user changes values in place
// and the table goes back to the settings file. Modeless, above its owner and
// every other ordinary window; created on first use and kept.
#pragma once

#include "properties/property_sheet.h"

#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class AppSettings;
class QPushButton;
class ctlEditGrid;
class EditGridCells;

class frmProperties : public QWidget {
    Q_OBJECT
public:
    // What the dialog asks of the desktop; tests hand in their own.
    struct Services {
        std::function<void()> OpenHelp;
        // A Yes/No question; true for Yes.
        std::function<bool(QWidget* parent, const QString& title, const QString& text)> AskYesNo;
        std::function<void(QWidget* parent, const QString& title, const QString& text)> Warn;
    };
    static Services DefaultServices();

    explicit frmProperties(
        AppSettings& settings, QWidget* owner = nullptr, Services services = DefaultServices());
    ~frmProperties() override;

    // The main window's "Properties" command: shows the owner's one dialog,
    // creating it on first use.
    static frmProperties* ShowProperty(QWidget* owner, const QString& caption, AppSettings& settings);

    // Opens the dialog beside the caller, loading it when it was closed.
    void ShowProperty(QWidget* caller, const QString& strKey);

    ctlEditGrid* grdProperty() const { return m_grid; }
    // 0 the Apply/Save button, 1 Close.
    QPushButton* cmdButton(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    const PropertySheet& Sheet() const { return m_sheet; }
    const QString& Tag() const { return m_tag; }
    QWidget* Owner() const { return m_owner; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void SetupGrid();
    void SetHeaders();
    void FillGrid();
    void OnRowColChange();
    void SetupRowEditor();
    void OnDblClick();
    void OnSaveClicked();
    void LayoutControls();
    void ShowSaveCaption();
    // The size at which the filled grid's values can be read, within room
    // (pixels); widens the name column for long names.
    QSize FitToGrid(const QRect& room);

    AppSettings& m_settings;
    Services m_services;
    PropertySheet m_sheet;
    ctlEditGrid* m_grid = nullptr;
    std::unique_ptr<EditGridCells> m_cells;
    std::array<QPushButton*, 2> m_buttons {};
    QWidget* m_owner = nullptr;
    QString m_tag;
    bool m_windowLoaded = false; // false until the first showing and again after closing
    // The size the dialog last opened at, and the one the user gave it by
    // hand, which every later showing of this run keeps.
    QSize m_givenSize;
    std::optional<QSize> m_userSize;
};
