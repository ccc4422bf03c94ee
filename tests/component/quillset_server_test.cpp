#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/component/component_registry.h"
#include "platform/component/entry_points.h"
#include "simfile/ts_interfaces.h"
#include "support/scripted_prompts.h"

// The text-file library as outside programs use it: loaded at run time, registered through its
// exported entry point, its objects made by ProgID and called through their function tables and by
// name. This program does not link the library.
namespace pc = platform::component;
using quillset::ITSFile;
using quillset::ITSFileItem;

namespace {

class QuillsetServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registryDir_.isValid());
        oldRegistry_ = qgetenv(pc::kRegistryFileVariable);
        qputenv(pc::kRegistryFileVariable, QFile::encodeName(registryDir_.filePath(QStringLiteral("reg.ini"))));
        handle_ = dlopen(QUILLSET_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        registerServer_ = entry<pc::RegisterServerFn>("DllRegisterServer");
        unregisterServer_ = entry<pc::RegisterServerFn>("DllUnregisterServer");
        canUnloadNow_ = entry<pc::CanUnloadNowFn>("DllCanUnloadNow");
        getClassObject_ = entry<pc::GetClassObjectFn>("DllGetClassObject");
    }
    void TearDown() override
    {
        if (oldRegistry_.isEmpty())
            qunsetenv(pc::kRegistryFileVariable);
        else
            qputenv(pc::kRegistryFileVariable, oldRegistry_);
    }

    template <class Fn>
    Fn entry(const char* name)
    {
        auto fn = reinterpret_cast<Fn>(dlsym(handle_, name));
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }

    template <class I>
    pc::Ref<I> create(const char* progId)
    {
        pc::Ref<I> object = pc::query<I>(pc::createObject(QString::fromLatin1(progId)));
        EXPECT_TRUE(object) << progId;
        return object;
    }

    QTemporaryDir registryDir_;
    QByteArray oldRegistry_;
    void* handle_ = nullptr;
    pc::RegisterServerFn registerServer_ = nullptr;
    pc::RegisterServerFn unregisterServer_ = nullptr;
    pc::CanUnloadNowFn canUnloadNow_ = nullptr;
    pc::GetClassObjectFn getClassObject_ = nullptr;
};

} // namespace

TEST_F(QuillsetServer, RegistersItsClassesWithTheirProgIdsAndPath)
{
    ASSERT_EQ(registerServer_(), pc::kOk);
    const auto file = pc::findRegistration(QStringLiteral("QUILLSET.tsfile"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->clsid, quillset::kCLSID_TSFile);
    EXPECT_EQ(file->progId, QStringLiteral("quillset.TSFile"));
    EXPECT_EQ(QFileInfo(file->libraryPath).canonicalFilePath(), QFileInfo(QStringLiteral(QUILLSET_LIBRARY)).canonicalFilePath());
    const auto item = pc::findRegistration(QStringLiteral("quillset.TSFileItem"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->clsid, quillset::kCLSID_TSFileItem);

    ASSERT_EQ(unregisterServer_(), pc::kOk);
    EXPECT_FALSE(pc::findRegistration(QStringLiteral("quillset.TSFile")));
    try {
        pc::createObject(QStringLiteral("quillset.TSFile"));
        FAIL() << "created an unregistered class";
    } catch (const pc::ComponentError& e) {
        EXPECT_EQ(e.number(), pc::kErrCannotCreate);
    }
}

TEST_F(QuillsetServer, ObjectsMadeByProgIdWorkThroughTheirFunctionTablesAndByName)
{
    ASSERT_EQ(registerServer_(), pc::kOk);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("loco.eng"));
    {
        pc::Ref<ITSFile> file = create<ITSFile>(quillset::kProgIdTSFile);
        pc::Ref<ITSFileItem> wagon = create<ITSFileItem>(quillset::kProgIdTSFileItem);
        ASSERT_TRUE(file && wagon);
        EXPECT_EQ(canUnloadNow_(), pc::kFalse);
        file->FileName(path);
        EXPECT_EQ(file->FirstElement(), QStringLiteral("Wagon"));
        wagon->Name(QStringLiteral("Wagon"));
        wagon->NumParameters(1);
        wagon->Parameter(0, QStringLiteral("GenericLoco"));
        file->Items()->Add(wagon);
        file->Invoke(QStringLiteral("Save"), pc::kCallMethod, {});

        pc::Ref<ITSFile> again = create<ITSFile>(quillset::kProgIdTSFile);
        QList<qint32> events;
        quillset::adviseStatus(*again, [&](const QString&, qint32 n) { events << n; });
        again->Invoke(QStringLiteral("FileName"), pc::kCallPut, {path});
        again->Load();
        EXPECT_EQ(events.last(), 100);
        const pc::Ref<ITSFileItem> read = again->Child(QStringLiteral("WAGON"));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Parameter(0), QStringLiteral("GenericLoco"));

        // Errors cross the library boundary with their numbers.
        try {
            read->Parameter(5);
            FAIL() << "no error";
        } catch (const pc::ComponentError& e) {
            EXPECT_EQ(e.number(), pc::kErrSubscript);
        }
    }
    EXPECT_EQ(canUnloadNow_(), pc::kOk);
}

TEST_F(QuillsetServer, ClassObjectsOnlyForItsOwnClassesAndInterfaces)
{
    void* out = nullptr;
    EXPECT_EQ(getClassObject_(&quillset::kCLSID_TSFile, &pc::kIID_IClassFactory, &out), pc::kOk);
    ASSERT_NE(out, nullptr);
    auto* factory = static_cast<pc::ClassFactory*>(out);
    qint32 status = pc::kOk;
    EXPECT_EQ(factory->CreateInstance(ITSFileItem::IID, &status), nullptr);
    EXPECT_EQ(status, pc::kNoInterface);
    pc::Object* object = factory->CreateInstance(ITSFile::IID, &status);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(status, pc::kOk);
    object->Release();
    factory->LockServer(true);
    factory->Release();
    EXPECT_EQ(canUnloadNow_(), pc::kFalse);
    out = nullptr;
    getClassObject_(&quillset::kCLSID_TSFile, &pc::kIID_IClassFactory, &out);
    static_cast<pc::ClassFactory*>(out)->LockServer(false);
    static_cast<pc::ClassFactory*>(out)->Release();
    EXPECT_EQ(canUnloadNow_(), pc::kOk);

    EXPECT_EQ(getClassObject_(&ITSFile::IID, &pc::kIID_IClassFactory, &out), pc::kClassNotAvailable);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(getClassObject_(&quillset::kCLSID_TSFile, &ITSFile::IID, &out), pc::kNoInterface);
}

// The library and this program share one prompts seam: the library's About asks through the
// prompts this program installed, not through a copy of its own.
TEST_F(QuillsetServer, AboutAsksThroughTheProgramsPrompts)
{
    ASSERT_EQ(registerServer_(), pc::kOk);
    ScriptedPromptsScope scope;
    scope->messageAnswers << platform::vbOK;
    {
        pc::Ref<ITSFile> file = create<ITSFile>(quillset::kProgIdTSFile);
        ASSERT_TRUE(file);
        file->Invoke(QStringLiteral("About"), pc::kCallMethod, {});
    }
    ASSERT_EQ(scope->asked.size(), 1);
    EXPECT_EQ(scope->asked.first().title, QStringLiteral("Tessel.TSFile"));
}
