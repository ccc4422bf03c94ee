// Fuzz entry: a simulator text file's bytes decoded and read into items, under each kind of first
// element, then written again.
#include <cstddef>
#include <cstdint>

#include "platform/component/component_error.h"
#include "simfile/quillset_module.h"
#include "simfile/text_decoding.h"
#include "simfile/ts_reader.h"
#include "simfile/ts_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the file type's first element; the rest is the file.
    static const char* const kFirstElements[] = {"", "*", "#Shapes", "Wagon", "Tr_SMS"};
    const char* firstElement = kFirstElements[data[0] % 5];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString text = quillset::decodeSimulatorText(bytes);
    quillset::ReadOptions options;
    options.firstElement = QString::fromLatin1(firstElement);
    options.fileLength = bytes.size();
    options.module = &quillset::module();
    quillset::Ref<quillset::ITSFile> file = quillset::newTSFile();
    try {
        quillset::readTSText(text, options, *file->Items());
        quillset::WriteOptions write;
        write.countedList = options.firstElement.startsWith(u'#');
        quillset::writeTSFile(*file->Items(), write);
    } catch (const platform::component::ComponentError&) {
        // Errors 5 and 6 are the reader's answers to text it cannot take.
    }
    return 0;
}
