#include "properties/grid/grid_editors.h"

#include <QLineEdit>
#include <QToolButton>

GridComboBox::GridComboBox(bool editable, QWidget* parent)
    : QComboBox(parent)
{
    setEditable(editable);
    if (editable) {
        // Completion is the grid's own type-ahead; typed text never becomes an item by itself.
        setCompleter(nullptr);
        setInsertPolicy(QComboBox::NoInsert);
    }
    // With a placeholder, a list that receives its first items keeps no
    // selection instead of selecting the first item.
    setPlaceholderText(QStringLiteral(" "));
}

QStringList GridComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

GridSpinButtons::GridSpinButtons(QWidget* parent)
    : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : { m_up, m_down }) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, &GridSpinButtons::UpPressed);
    connect(m_down, &QToolButton::clicked, this, &GridSpinButtons::DownPressed);
}

void GridSpinButtons::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}
