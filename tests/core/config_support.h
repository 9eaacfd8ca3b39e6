#pragma once
// Configuration files for tests, made with the same encoders as the configuration tool and
// patched record by record where a test needs what the tool would never write.

#include "config/config_codec.h"
#include "config/config_writer.h"

#include <QByteArray>
#include <QString>

namespace orvanta::test {

inline ConfigSource korvelSource() {
    ConfigSource s;
    s.codeName = QStringLiteral("KORVEL");
    return s;
}

inline QByteArray configBytes(const ConfigSource& source) {
    return writeConfigFile(source).value();
}

inline configfile::Record recordAt(const QByteArray& file, int r) {
    using namespace configfile;
    return readRecord(QByteArrayView(file).sliced((r - 1) * kRecordSize, kRecordSize));
}

inline void putRecord(QByteArray& file, int r, const configfile::Record& record) {
    using namespace configfile;
    file.replace((r - 1) * kRecordSize, kRecordSize, writeRecord(record));
}

inline void putValue(QByteArray& file, int r, double value) {
    configfile::Record rec = recordAt(file, r);
    rec.value = value;
    putRecord(file, r, rec);
}

inline void putField(QByteArray& file, int r, const QString& field) {
    configfile::Record rec = recordAt(file, r);
    rec.text = field;
    putRecord(file, r, rec);
}

// A grade record whose deciphered text is exactly plain.
inline void putGradeText(QByteArray& file, int r, const QString& plain) {
    putField(file, r, encryptGradeText(plain).value());
}

// A text record (51..59) that decodes to exactly plain.
inline void putTextRecord(QByteArray& file, int r, const QString& plain) {
    putField(file, r, encodeTextRecord(plain).value());
}

} // namespace orvanta::test
