// Key codes and shift masks in the form the grid's events carry them: the
// codes of the classic desktop key table (Enter 13, Esc 27, Page Up 33 ...
// Down 40, Delete 46, F1 112, letters as upper-case ASCII, punctuation by
// the keys of the US layout, any other typed character as 231) and the
// shift mask 1 Shift, 2 Ctrl, 4 Alt.
#pragma once

#include <QKeyEvent>
#include <optional>

namespace KeyCodes {

constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
// A typed character that no key of the table stands for (a Cyrillic or
// Greek letter, an accented one): the table's code for "a character".
constexpr int Packet = 231;

// The key's code; nothing for a key the table has no code for (a media key,
// say), which the grid then leaves to the control that has the focus.
std::optional<int> KeyCode(const QKeyEvent* event);
int ShiftMask(Qt::KeyboardModifiers modifiers);
// The character code of a key press (0 when the key types nothing).
int KeyAscii(const QKeyEvent* event);
// Keys that an editor passes over without acting on them.
inline bool IsNavigationKey(int code)
{
    return code >= PageUp && code <= Down;
}

} // namespace KeyCodes
