// Saved design settings of ctlEditGrid: read back in the property table's
// order when the containing window is created, written as the values that
// differ from their write defaults. Both are loops over the table.
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/grid_editing.h"
#include "properties/grid/grid_view.h"

#include <QApplication>
#include <functional>
#include <optional>
#include <type_traits>

namespace {

using namespace GridColors;

// The default column of a setting that is never read back or never stored.
struct Absent { };
constexpr Absent NotRead;
constexpr Absent NotWritten;
// The default of the font: the font of the window that holds the grid.
struct ContainerFontTag { };
constexpr ContainerFontTag ContainerFont;

QFont FontOfContainer(const QWidget& control)
{
    return control.parentWidget() ? control.parentWidget()->font() : QApplication::font();
}

template <typename T> class Default {
public:
    Default(Absent) { }
    Default(ContainerFontTag)
        : m_containerFont(true)
    {
        static_assert(std::is_same_v<T, QFont>, "only the font follows its container");
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U, T>>>
    Default(U value)
        : m_value(T(value))
    {
    }

    bool Given() const { return m_value.has_value() || m_containerFont; }
    T For(const QWidget& control) const
    {
        if constexpr (std::is_same_v<T, QFont>)
            if (m_containerFont)
                return FontOfContainer(control);
        return *m_value;
    }

private:
    std::optional<T> m_value;
    bool m_containerFont = false;
};

// How a value of each type is kept in the bag: whole numbers and colours as
// numbers, flags as -1 or 0, texts as they are, the font width as a decimal
// text and the font as its text form.
template <typename T> struct Codec {
    static T Read(const GridPropertyBag& bag, const QString& key, const T& readDefault)
    {
        return static_cast<T>(bag.ReadNumber(key, static_cast<long>(readDefault)));
    }
    static void Write(GridPropertyBag& bag, const QString& key, const T& value, const T& writeDefault)
    {
        bag.WriteNumber(key, static_cast<long>(value), static_cast<long>(writeDefault));
    }
};
template <> struct Codec<bool> {
    static bool Read(const GridPropertyBag& bag, const QString& key, bool readDefault)
    {
        return bag.ReadBool(key, readDefault);
    }
    static void Write(GridPropertyBag& bag, const QString& key, bool value, bool writeDefault)
    {
        bag.WriteBool(key, value, writeDefault);
    }
};
template <> struct Codec<QString> {
    static QString Read(const GridPropertyBag& bag, const QString& key, const QString& readDefault)
    {
        return bag.ReadText(key, readDefault);
    }
    static void Write(
        GridPropertyBag& bag, const QString& key, const QString& value, const QString& writeDefault)
    {
        bag.WriteText(key, value, writeDefault);
    }
};
template <> struct Codec<float> {
    static float Read(const GridPropertyBag& bag, const QString& key, float readDefault)
    {
        return static_cast<float>(bag.ReadText(key, QString::number(readDefault)).toDouble());
    }
    static void Write(GridPropertyBag& bag, const QString& key, float value, float writeDefault)
    {
        bag.WriteText(key, QString::number(value), QString::number(writeDefault));
    }
};
template <> struct Codec<QFont> {
    // A stored font is laid over the container's, so what it does not name
    // stays as the window has it.
    static QFont Read(const GridPropertyBag& bag, const QString& key, const QFont& readDefault)
    {
        QFont font = readDefault;
        if (bag.Contains(key))
            font.fromString(bag.ReadText(key, QString()));
        return font;
    }
    static void Write(GridPropertyBag& bag, const QString& key, const QFont& value, const QFont& writeDefault)
    {
        bag.WriteText(key, value.toString(), writeDefault.toString());
    }
};

} // namespace

struct ctlEditGrid::SavedSetting {
    QString key;
    // Empty when the setting is never read back, or never stored.
    std::function<void(ctlEditGrid&, const GridPropertyBag&)> read;
    std::function<void(const ctlEditGrid&, GridPropertyBag&)> write;

    template <typename T, typename Get, typename Set>
    static SavedSetting Make(QString key, Get get, Set set, Default<T> readDefault, Default<T> writeDefault)
    {
        SavedSetting setting { key, {}, {} };
        if (readDefault.Given())
            setting.read = [key, set, readDefault](ctlEditGrid& grid, const GridPropertyBag& bag) {
                set(grid, Codec<T>::Read(bag, key, readDefault.For(grid)));
            };
        if (writeDefault.Given())
            setting.write = [key, get, writeDefault](const ctlEditGrid& grid, GridPropertyBag& bag) {
                Codec<T>::Write(bag, key, get(grid), writeDefault.For(grid));
            };
        return setting;
    }
};

// A LOOK row is read into GridLook directly, so that read-only ones such as
// the border style are applied too; the layout follows once at the end.
#define BDC_SAVED_LOOK(Access, Type, Name, member, readDefault, writeDefault)                                \
    SavedSetting::Make<Type>(                                                                                \
        QStringLiteral(#Name), [](const ctlEditGrid& grid) { return grid.m_grid->Look().member; },           \
        [](ctlEditGrid& grid, const Type& value) { grid.m_grid->Look().member = value; }, readDefault,       \
        writeDefault),
// Read-only model values are never saved.
#define BDC_SAVED_MODEL_R(Type, Name, readDefault, writeDefault)
#define BDC_SAVED_MODEL_RW(Type, Name, readDefault, writeDefault)                                            \
    SavedSetting::Make<Type>(                                                                                \
        QStringLiteral(#Name), [](const ctlEditGrid& grid) { return grid.Name(); },                          \
        [](ctlEditGrid& grid, const Type& value) { grid.Set##Name(value); }, readDefault, writeDefault),
#define BDC_SAVED_MODEL(Access, Type, Name, readDefault, writeDefault)                                       \
    BDC_SAVED_MODEL_##Access(Type, Name, readDefault, writeDefault)
#define BDC_SAVED_OWN(Type, Name, readDefault, writeDefault)                                                 \
    BDC_SAVED_MODEL_RW(Type, Name, readDefault, writeDefault)
#define BDC_SAVED_ELEMENT0(Type, Name, Setter, readDefault, writeDefault)                                    \
    SavedSetting::Make<Type>(                                                                                \
        QStringLiteral(#Name "0"), [](const ctlEditGrid& grid) { return grid.Name(0); },                     \
        [](ctlEditGrid& grid, const Type& value) { grid.Setter(0, value); }, readDefault, writeDefault),

const std::vector<ctlEditGrid::SavedSetting>& ctlEditGrid::SavedSettings()
{
    static const std::vector<SavedSetting> table { BDC_EDIT_GRID_PROPERTIES(
        BDC_SAVED_LOOK, BDC_SAVED_MODEL, BDC_SAVED_ELEMENT0, BDC_SAVED_OWN, BDC_SAVED_ELEMENT0) };
    return table;
}

void ctlEditGrid::ReadProperties(const GridPropertyBag& bag)
{
    for (const SavedSetting& setting : SavedSettings())
        if (setting.read)
            setting.read(*this, bag);
    // Rows are never lower than the editors laid over them, whatever was
    // stored. Nothing read after the minimum adds rows, so setting it here
    // is the same as right after it was read.
    SetRowHeightMin(GridEditing::DefaultRowHeight);
    ScheduleLayout();
    m_propertiesChanged = false;
}

void ctlEditGrid::WriteProperties(GridPropertyBag& bag) const
{
    for (const SavedSetting& setting : SavedSettings())
        if (setting.write)
            setting.write(*this, bag);
    m_propertiesChanged = false;
}
