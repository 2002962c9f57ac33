/*
 * Converts a picture file to a bitmap file. JPEG data is streamed: the decoder first announces the
 * size, which opens the writer, then delivers bands of rows that are written as they come. Other
 * formats, and JPEGs the streaming decoder does not support, are decoded whole and written in one
 * go.
 */
#include "platform/imaging/PictureBmp.h"

#include "platform/imaging/BmpWriter.h"
#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"
#include "platform/vcl/Exception.h"

#include <optional>

namespace platform::imaging {

QSize writePictureAsBmp(const QString &picturePath, const QString &bmpPath)
{
    const QByteArray bytes = readPictureFile(picturePath);
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        // Empty until the decoder reports the size, which the writer needs to start.
        std::optional<BmpRowWriter> writer;
        QSize size;
        QString error;
        // Errors of the writer are kept until the decoder has let go.
        std::exception_ptr writeFailure;
        const detail::JpegBandSink sink{
            [&](QSize s) {
                try {
                    size = s;
                    writer.emplace(bmpPath, s);
                    return true;
                } catch (...) {
                    writeFailure = std::current_exception();
                    // Returning false tells the decoder to stop; the exception waits in
                    // writeFailure instead of passing through the decoder.
                    return false;
                }
            },
            [&](int y, const uchar *rows, int count, int stride) {
                try {
                    writer->putRows(y, rows, count, stride);
                    return true;
                } catch (...) {
                    writeFailure = std::current_exception();
                    return false;
                }
            }};
        switch (detail::streamJpegBgr(bytes, sink, error)) {
        case detail::JpegStream::Done:
            // Reached only when the decoder has finished; the other outcomes leave the writer
            // uncommitted.
            writer->commit();
            return size;
        case detail::JpegStream::Stopped:
            std::rethrow_exception(writeFailure);
        case detail::JpegStream::Failed:
            throw vcl::Exception(QStringLiteral("Cannot load picture \"%1\": %2").arg(picturePath, error));
        case detail::JpegStream::Unsupported:
            break;
        }
    }
    // The writer is already destroyed here, so it no longer works on bmpPath when writeBmp starts.
    // The picture file is read again from disk.
    const QImage picture = readPicture(picturePath);
    writeBmp(bmpPath, picture);
    return picture.size();
}

} // namespace platform::imaging
