// SPDX-License-Identifier: MIT
#include "install/progdde/progdde.h"

#include <QString>
#include <QStringDecoder>

namespace corvex::install {

namespace {

// Keeps the conversation with Program Manager and sends it commands. PmOpenGroup and PmDeleteGroup
// connect when needed, through PmConnect, which may start the program; the other commands expect
// an open conversation and are rejected without one. All commands pass through PmExecute, which
// converts the text and reduces the answer to one of the kPm values. PmOpenGroup disables the
// partner's window and PmClose enables it again, so a run of groups has to end in PmClose.
const QString kProgman = QStringLiteral("PROGMAN");

// The programs started when Program Manager does not answer, in this order:
// PROGMAN as the distribution disk carries it beside the setup program (any
// letter case), then the name an installation into the system gives it, where
// "progman" would be too generic a command.
constexpr std::string_view kProgmanPrograms[] = {"PROGMAN", "corvex-progman"};

// The setup file's bytes as text for the bus: UTF-8 when they are valid
// UTF-8, otherwise one character per byte (Latin-1), so no byte is lost.
QString CommandText(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The decoder works lazily: storing its result in a QString does the decoding, so the error
    // state means something only from here on.
    if (utf8.hasError())
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return text;
}

} // namespace

Progdde::Progdde(ProgddeOptions options) : options_(std::move(options)) {}

Progdde::~Progdde() = default;

// A conversation whose partner has left can still sit in progman_, so the pointer alone does not
// tell whether it is open.
bool Progdde::Connected() const {
    return progman_ && progman_->IsOpen();
}

std::unique_ptr<dde::Conversation> Progdde::PmConnect() {
    auto conversation = dde::Conversation::Initiate(kProgman, kProgman, options_.answerTimeout);
    if (conversation)
        return conversation;
    std::string_view program;
    for (std::string_view name : kProgmanPrograms) {
        if (process::FindProgram(name, options_.programSearch)) {
            program = name;
            break;
        }
    }
    if (program.empty())
        return nullptr;
    const process::ExecResult started = process::WinExec(program, {}, options_.programSearch);
    if (!started.Started())
        return nullptr;
    if (!dde::WaitForServer(kProgman, kProgman, options_.startTimeout))
        return nullptr;
    return dde::Conversation::Initiate(kProgman, kProgman, options_.answerTimeout);
}

int Progdde::PmExecute(std::string_view command) {
    if (!Connected())
        return kPmRejected;
    const dde::ExecuteResult r = progman_->Execute(CommandText(command));
    switch (r.kind) {
    case dde::ExecuteResult::Kind::Data:
        return kPmData;
    case dde::ExecuteResult::Kind::Ack:
        // The mask drops the other status bits, so a refusal comes out as 0, which is kPmRejected.
        return r.status & dde::kAckPositive;
    default:
        return kPmRejected;
    }
}

bool Progdde::PmOpenGroup(std::string_view name, bool deleteFirst) {
    const std::optional<std::string> create = CreateGroupCommand(name);
    const std::optional<std::string> remove = DeleteGroupCommand(name);
    // Both commands are built before connecting, so an unsendable name never starts Program
    // Manager.
    if (!create || !remove)
        return false;
    if (!Connected()) {
        // A partner that left during an earlier group is forgotten, so that
        // this group starts it afresh.
        progman_ = PmConnect();
        if (!progman_)
            return false;
    }
    progman_->BringToTop();
    progman_->Restore();
    progman_->SetEnabled(false);
    // The answer is ignored, since a group that does not exist yet is an ordinary case.
    if (deleteFirst)
        PmExecute(*remove);
    PmExecute(*create);
    return Connected();
}

int Progdde::PmDeleteGroup(std::string_view name) {
    const std::optional<std::string> command = DeleteGroupCommand(name);
    if (!command)
        return kPmRejected;
    if (!Connected()) {
        progman_ = PmConnect();
        if (!progman_)
            return kPmRejected;
    }
    return PmExecute(*command);
}

int Progdde::PmCreateGroup(std::string_view name) {
    const std::optional<std::string> command = CreateGroupCommand(name);
    return command ? PmExecute(*command) : kPmRejected;
}

int Progdde::PmShowGroup(std::string_view name) {
    const std::optional<std::string> command = ShowGroupCommand(name);
    return command ? PmExecute(*command) : kPmRejected;
}

int Progdde::PmAddItem(std::string_view commandLine, std::string_view description,
                       std::string_view iconFile, std::int32_t iconIndex) {
    const std::optional<std::string> command =
        AddItemCommand(commandLine, description, iconFile, iconIndex);
    return command ? PmExecute(*command) : kPmRejected;
}

void Progdde::PmClose() {
    // Enabling goes first because exitprogman may end the partner.
    if (Connected()) {
        progman_->SetEnabled(true);
        PmExecute(kExitCommand);
    }
    progman_.reset();
}

} // namespace corvex::install
