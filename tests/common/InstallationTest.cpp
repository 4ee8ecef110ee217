#include "Installation.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace precifix;

namespace {

// Sets an environment variable while it lives.
class Variable {
public:
    Variable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~Variable() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

// The suite runs from the build folder: a program there is no installation,
// and keeps its configuration and its log beside it unless told otherwise.
TEST(Installation, TheCommandLineComesFirstThenTheEnvironmentThenTheProgramsFolder) {
    ASSERT_FALSE(RunsInstalled());
    QTemporaryDir named, environment;
    const QString program = QDir(PRECIFIX_TEST_PROGRAM_DIR).canonicalPath();
    {
        const Variable unset(kConfigFolderVariable, {});
        EXPECT_EQ(ConfigFolder(), program);
        EXPECT_EQ(HostConfigFolder(), program);
        EXPECT_EQ(ConfigFolder(named.path()), named.path());
    }
    const Variable set(kConfigFolderVariable, environment.path().toUtf8());
    EXPECT_EQ(ConfigFolder(), environment.path());
    EXPECT_EQ(HostConfigFolder(), environment.path());
    EXPECT_EQ(ConfigFolder(named.path()), named.path());
    // A relative folder is taken from where the command was started.
    EXPECT_EQ(ConfigFolder("dados"), QDir::current().absoluteFilePath("dados"));

    const Variable state("XDG_STATE_HOME", named.path().toUtf8());
    EXPECT_EQ(ErrorLogFolder(environment.path()), environment.path());
}
