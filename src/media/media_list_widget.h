// lstImages: the list with a check box on every row. It shows the rows in
// the order it is given them; MediaListView keeps it in step with the
// library.
#pragma once

#include <QListWidget>
#include <QString>
#include <vector>

class MediaListWidget : public QListWidget {
    Q_OBJECT
public:
    struct Row {
        QString text;
        bool checked = false;
    };

    explicit MediaListWidget(QWidget* parent = nullptr);

    // Replaces every row, in one pass.
    void SetRows(const std::vector<Row>& rows);
    // One row at an explicit index.
    void InsertAt(int index, const QString& text, bool checked);
    void RemoveAt(int index);

    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    QString RowText(int row) const;
    // The texts of the checked rows, top to bottom.
    QStringList CheckedTexts() const;

signals:
    // A mouse button went down over the list (row -1 when not over a row).
    void Pressed(Qt::MouseButton button, int row);
    void Released(Qt::MouseButton button, const QPoint& globalPosition);
    // The user changed a row's check mark (mouse or space bar).
    void CheckToggledByUser(int row);
    // Something was dropped on the list as a text/uri-list; what of it
    // names local files is for the receiver to read.
    void UriListDropped(const QByteArray& uriList);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QListWidgetItem* MakeItem(const QString& text, bool checked) const;
    // Runs a base handler and reports a check mark that it changed.
    template <typename Handler> void ReportToggle(Handler handler);
};
