/*
 * Stores byte vectors in QSettings as QByteArray values under UTF-8 keys; QSettings may write
 * changes out later, so the file need not be up to date when WriteBytes returns.
 */
#include "SettingsFile.h"

#include <QByteArray>
#include <QSettings>

TSettingsFile::TSettingsFile(const String& organisation, const String& program)
    : FSettings(std::make_unique<QSettings>(QString::fromStdString(organisation),
                                            QString::fromStdString(program))) {}

// Defined here, where QSettings is complete, as deleting through the unique_ptr requires.
TSettingsFile::~TSettingsFile() = default;

std::vector<uint8_t> TSettingsFile::ReadBytes(const String& key) const {
    const QByteArray value = FSettings->value(QString::fromStdString(key)).toByteArray();
    return {value.begin(), value.end()};
}

void TSettingsFile::WriteBytes(const String& key, const std::vector<uint8_t>& value) {
    FSettings->setValue(QString::fromStdString(key),
                        QByteArray(reinterpret_cast<const char*>(value.data()),
                                   static_cast<qsizetype>(value.size())));
}
