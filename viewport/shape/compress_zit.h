#pragma once

// A thin wrapper over zlib's one-call compression and inflation. Results are zlib's result codes
// (0 = Z_OK, negative = zlib's errors).

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace orbicam {

class CompressZIt {
public:
    // The system's message text for an error number, in the user's language; "" when the system
    // has none.
    static QString WinAPIError(qint32 lLastDLLError);
    // Shows the component's credits in an information message box titled with its name.
    void About() const;

    // Replaces TheData by its zlib stream. Nothing happens (result 0) below two bytes.
    qint32 CompressData(QByteArray& TheData);
    // The same on the text's 8-bit (Windows-1252) form.
    qint32 CompressString(QString& TheString);
    // Inflates TheData in place into at most OrigSize + 1 bytes; TheData is left as it was on failure.
    qint32 DecompressData(QByteArray& TheData, qint32 OrigSize);
    qint32 DecompressString(QString& TheString, qint32 OrigSize);

    qint32 CompressedSize() const { return compressedSize_; }
    qint32 OriginalSize() const { return originalSize_; }

    // The buffer that compression reserves for n bytes: n + 1 % + 12, halves rounded to even.
    static qint64 compressBound(qint64 n);

private:
    qint32 compressedSize_ = 0;
    qint32 originalSize_ = 0;
};

// zlib's own name for one of its result codes, for reports.
QString zlibResultText(int code);

} // namespace orbicam
