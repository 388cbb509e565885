#include "properties/grid/key_codes.h"

namespace KeyCodes {

namespace {

// A printable ASCII character by the key that types it on the US layout:
// shifted digits are their digit keys, other punctuation the OEM keys.
std::optional<int> PunctuationCode(char16_t c)
{
    static constexpr std::pair<const char*, int> Keys[] = {
        { ")0", '0' },
        { "!1", '1' },
        { "@2", '2' },
        { "#3", '3' },
        { "$4", '4' },
        { "%5", '5' },
        { "^6", '6' },
        { "&7", '7' },
        { "*8", '8' },
        { "(9", '9' },
        { ";:", 186 },
        { "=+", 187 },
        { ",<", 188 },
        { "-_", 189 },
        { ".>", 190 },
        { "/?", 191 },
        { "`~", 192 },
        { "[{", 219 },
        { "\\|", 220 },
        { "]}", 221 },
        { "'\"", 222 },
    };
    for (const auto& [chars, code] : Keys)
        if (c == static_cast<char16_t>(chars[0]) || c == static_cast<char16_t>(chars[1]))
            return code;
    return std::nullopt;
}

// A key that types a character is known by that character, never by its
// key number: Qt numbers the punctuation keys by their ASCII codes, and
// those are the table's codes for Page Up, End, Home, the arrows and Delete.
std::optional<int> TextCode(const QString& text)
{
    if (text.isEmpty() || !text.at(0).isPrint())
        return std::nullopt;
    const char16_t c = text.at(0).unicode();
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 'A';
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return c;
    if (c == u' ')
        return 32;
    if (c < 0x80)
        return PunctuationCode(c);
    return Packet;
}

} // namespace

std::optional<int> KeyCode(const QKeyEvent* event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Backspace:
        return Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Return;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_PageUp:
        return PageUp;
    case Qt::Key_PageDown:
        return PageDown;
    case Qt::Key_End:
        return End;
    case Qt::Key_Home:
        return Home;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Delete:
        return Delete;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    default:
        break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    return TextCode(event->text());
}

int ShiftMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

int KeyAscii(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? Return : 0;
    return text.at(0).unicode();
}

} // namespace KeyCodes
