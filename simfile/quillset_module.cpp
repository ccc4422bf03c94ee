#include "simfile/quillset_module.h"

#include "platform/component/entry_points.h"
#include "simfile/ts_file.h"
#include "simfile/ts_file_item.h"

namespace quillset {

namespace pc = platform::component;

pc::ServerModule& module()
{
    static pc::ServerModule instance(
        {kLIBID_quillset, QStringLiteral("quillset"), 1, 1,
         {{ITSFile::IID, QLatin1String(kTypeNameTSFile)},
          {ITSFileItem::IID, QLatin1String(kTypeNameTSFileItem)},
          {kDIID_TSFileEvents, QLatin1String(kTypeNameTSFileEvents)}}},
        {
            {kCLSID_TSFile, QLatin1String(kProgIdTSFile),
             [](pc::ServerModule* m) { return pc::ObjectRef(new TSFile(m)); }},
            {kCLSID_TSFileItem, QLatin1String(kProgIdTSFileItem),
             [](pc::ServerModule* m) { return pc::ObjectRef(new TSFileItem(m)); }},
        });
    return instance;
}

Ref<ITSFile> newTSFile()
{
    return make<TSFile>(&module());
}

Ref<ITSFileItem> newTSFileItem()
{
    return make<TSFileItem>(&module());
}

} // namespace quillset

PLATFORM_COMPONENT_ENTRY_POINTS(quillset::module())
