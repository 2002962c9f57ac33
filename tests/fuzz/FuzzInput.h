#pragma once

// What the fuzz targets share: the input as bytes, and a file to hand it to
// the readers that only take a path.

#include <QByteArray>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzing {

// The input without a copy; it lives as long as the call.
inline QByteArray wrap(const std::uint8_t *data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// One temporary file for the whole run, rewritten with every input: a reader
// that opens a path sees exactly the input's bytes.
class ScratchFile
{
public:
    // The path of a file that holds `bytes` and nothing else.
    QString hold(const QByteArray &bytes)
    {
        if (!m_file.isOpen() && !m_file.open())
            std::abort();
        if (!m_file.resize(0) || !m_file.seek(0) || m_file.write(bytes) != bytes.size() || !m_file.flush())
            std::abort();
        return m_file.fileName();
    }

private:
    QTemporaryFile m_file;
};

} // namespace fuzzing
