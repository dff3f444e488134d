#pragma once
// Path of a picture kept in tests/render/fixtures.
#include <QString>

namespace led::test {

inline QString fixture(const QString& name) {
    return QStringLiteral(LEDDOT_RENDER_FIXTURES "/") + name;
}

} // namespace led::test
