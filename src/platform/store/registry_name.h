// Key paths and value names of the store as hash keys: two names are the
// same key when they differ only in letter case, as the registry has it.
#pragma once

#include <QHashFunctions>
#include <QString>

struct RegistryName {
    QString text;
    bool operator==(const RegistryName& other) const
    {
        return text.compare(other.text, Qt::CaseInsensitive) == 0;
    }
};

// Hashes the case-folded characters one by one, so that names equal above
// hash alike without a folded copy being made of each.
size_t qHash(const RegistryName& name, size_t seed = 0) noexcept;
