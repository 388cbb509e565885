#include "platform/store/registry_name.h"

size_t qHash(const RegistryName& name, size_t seed) noexcept
{
    // Case folding works on whole characters, so a pair of surrogates is
    // folded as the one character it makes.
    size_t hash = seed;
    const QString& text = name.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        hash = (hash ^ QChar::toCaseFolded(c)) * 1099511628211u;
    }
    return hash;
}
