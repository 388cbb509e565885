/*
 * Makes test audio. WriteWav builds a whole PCM WAV in memory and writes it through
 * TestFiles::WriteBytes. WriteTrack returns that WAV directly, or writes it into a scratch folder,
 * encodes it there with ffmpeg and copies the result to path.
 */
#include "test_audio.h"

#include "test_files.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

namespace TestAudio {

bool WriteWav(const QString& path, int milliseconds)
{
    constexpr int Rate = 22050;
    // Widened to 64 bits so that Rate times a long length cannot overflow. For 250 ms this gives
    // 22050 * 250 / 1000 = 5512 samples, and the half sample is dropped.
    const int samples = static_cast<int>(qint64(Rate) * milliseconds / 1000);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: 36 header bytes plus 2 bytes per sample.
    // For 1000 ms that is 36 + 44100 = 44136.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(Rate) << quint32(Rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(8000 * std::sin(2 * std::numbers::pi * 440 * i / Rate));
    return TestFiles::WriteBytes(path, bytes);
}

bool WriteTrack(const QString& path, int milliseconds)
{
    if (path.endsWith(".wav", Qt::CaseInsensitive))
        return WriteWav(path, milliseconds);
    QTemporaryDir scratch;
    const QString wav = scratch.path() + "/tone.wav";
    if (!WriteWav(wav, milliseconds))
        return false;
    QStringList arguments { "-hide_banner", "-loglevel", "error", "-y", "-i", wav };
    if (path.endsWith(".wma", Qt::CaseInsensitive))
        arguments << "-c:a"
                  << "wmav2";
    // ffmpeg picks the format from the extension, so it writes to a plain
    // name and the file is moved to whatever name the test wants.
    const QString encoded = scratch.path() + "/tone" + path.right(4).toLower();
    arguments << encoded;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", arguments);
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return false;
    // QFile::copy does not overwrite, so an older file at path goes first. The copy has to happen
    // before scratch deletes the encoded file on return.
    QFile::remove(path);
    return QFile::copy(encoded, path);
}

} // namespace TestAudio
