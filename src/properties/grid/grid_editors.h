// The editor controls laid over grid cells.
#pragma once

#include <QComboBox>
#include <QWidget>

class QToolButton;

// A list or combo editor. Unlike a plain QComboBox, items added to an empty
// list leave it without a selection: an editor that was only filled must not
// write its first item into a cell it never edited.
class GridComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit GridComboBox(bool editable, QWidget* parent = nullptr);
    // All items' texts, in list order.
    QStringList Items() const;
};

// ctlUpDown: an up and a down button stacked; they never take the focus, so
// the text box beside them keeps it while the user spins.
class GridSpinButtons : public QWidget {
    Q_OBJECT
public:
    explicit GridSpinButtons(QWidget* parent = nullptr);
    int Value() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void UpPressed();
    void DownPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_value = 0;
};
