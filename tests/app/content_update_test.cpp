/*
 * Drives the game's content update, web requests, feedback, social login and archive code from one
 * thread, with a small HTTP server standing in for the network. The server keeps its answers in a
 * plain map, so a test sets up a good update with Publish, spoils one entry if it wants a fault,
 * and calls Update. Update polls until patching ends, and each poll first lets the server accept
 * and answer. What came of it is then read from three places: the files in the data folder, the
 * greeting that the game loads, and the logged errors.
 */
#include <netinet/in.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "app/app_events.h"
#include "app/construct_manager.h"
#include "app/network/http.h"
#include "app/social/social_account.h"
#include "app/update/archives.h"
#include "app/update/hot_update_controller.h"
#include "data/profile/user_info_manager.h"
#include "engine/ports/ports.h"
#include "foundation/storage/file_utility.h"
#include "support/engine_test.h"
#include "ui/game_setting.h"

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using Torvik::Construct::MK_ConstructManager;

// As a file's body, this makes Answer announce 100 bytes more than it sends before it closes: 118
// for these 18.
constexpr const char* kCutShort = "cut the connection";
// As a file's body, this keeps the connection open without a reply. The request stays pending, and
// would be answered if the file's body changed later.
constexpr const char* kSilence = "never answer";
/// A body that starts so is sent without its length, up to the closed connection.
constexpr std::string_view kUnannounced = "unannounced ";
/// Files of the data folder that are the game's own.
constexpr const char* kOwnFiles[] = {
    "prefs.db", "device-id", "lock", "virtual-clock", "services/analytics.jsonl", "player_Album.gd"};
/// Names that the game gives its files' copies and what it moves out of their way.
constexpr const char* kKeptNames[] = {"lock.aside-1",   "services.aside-2/analytics.jsonl",
                                      "texts.aside-10", "prefs.db.damaged-1",
                                      "prefs.db-wal",   "prefs.db.draft"};

// A file that cannot be read gives "missing", so one comparison covers both a wrong content and an
// absent file.
std::string TextOf(const fs::path& file) {
  return FileHelper::ReadFromStreamingAsset(file).value_or("missing");
}

/// An HTTP server on this machine, served between the game's frames.
class Server {
 public:
  // The listener does not block, so a pass of Serve without a new client returns instead of
  // halting the game that would have to connect.
  Server() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(listener_, 8);
    // The address was bound with port 0, which lets the system pick a free one; the number must be
    // read back before Root can name it.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    Root = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
  }

  // One pass: takes in at most one new client, then answers those whose request is complete. It
  // has to be called repeatedly, as a request may arrive in pieces over several passes.
  void Serve() {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (const int client = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK); client >= 0)
      clients_[client] = "";
    // Answered clients leave the map. The lookup by key finds the entry being visited, so it adds
    // nothing while the map is walked.
    std::erase_if(clients_, [&](auto& client) { return Answer(client.first, clients_[client.first]); });
  }

  // Has no slash at its end; users of it add their own.
  std::string Root;
  // Bodies by request path without the leading slash. They are looked up at the moment of
  // answering, so a change counts from the next answer on.
  std::map<std::string, std::string> Files;
  // Head and body of the latest complete request, noted even if it gets silence or a 404.
  std::string LastRequest;

 private:
  // Returns true once the reply is sent and the connection closed; false keeps the client, with
  // the text read so far, for the next pass.
  bool Answer(int client, std::string& request) {
    char chunk[4096];
    // Ends when nothing more is waiting, as the read then gives -1, or when the other side has
    // closed, which gives 0.
    for (ssize_t count; (count = read(client, chunk, sizeof chunk)) > 0;) request.append(chunk, count);
    // A GET is complete at its blank line. A POST counts as complete when the text so far ends in
    // a brace, so it must carry a JSON object.
    if (!request.ends_with(request.starts_with("POST") ? "}" : "\r\n\r\n")) return false;
    LastRequest = request;
    // Takes what lies between the first slash and the next space: "GET /more/a HTTP/1.1" gives
    // "more/a".
    const size_t start = request.find('/') + 1;
    const auto file = Files.find(request.substr(start, request.find(' ', start) - start));
    const std::string body = file == Files.end() ? "" : file->second;
    if (body == kSilence) return false;
    // Without a length the client learns the body's end only from the closed connection.
    const std::string length =
        body.starts_with(kUnannounced)
            ? ""
            : fmt::format("Content-Length: {}\r\n", body.size() + (body == kCutShort ? 100 : 0));
    const std::string reply = fmt::format("HTTP/1.1 {}\r\nConnection: close\r\n{}\r\n{}",
                                          file == Files.end() ? "404 Not Found" : "200 OK", length, body);
    // A client that has already given up would otherwise raise SIGPIPE here and end the whole test
    // program.
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    return close(client) == 0;
  }

  int listener_;
  // The request text received so far, by the client's socket.
  std::map<int, std::string> clients_;
};

// Points the game's update at the local server, and mounts a shipped greeting to tell apart from a
// patched one.
class Network : public EngineTest {
 protected:
  Network() {
    MK_GameSetting::Instance()->IsNetworkAvailable = true;
    GameAssetManager::IsUsingAssetBundle = true;
    Assets::MountText("Config/ContentUpdate", R"({"PatchUrlRoot": ")" + server.Root + R"(/"})");
    Assets::MountText("Texts/Greeting", "shipped");
  }

  // Replaces the server's whole map, so a fault set for an earlier update is gone. Publish(3,
  // "patched") offers revision 3, unforced, with three bundle names that share one archive; the
  // manifest ties the greeting to "texts".
  void Publish(int revision, const std::string& greeting) {
    WriteWholeFile(Scratch("Greeting.txt"), greeting);
    MK_ZipHelper::ZipFiles(Scratch("bundle.zip"), {Scratch("Greeting.txt")});
    const std::string bundle = TextOf(Scratch("bundle.zip"));
    server.Files = {{"revision.txt", fmt::format("{} False", revision)},
                    {"bundleVersions.txt", fmt::format("texts - {0}\nmore/a - {0}\nb - {0}\n", revision)},
                    {"manifest.txt", "Res,AB,Dep\n-,-,-\nTexts/Greeting,texts,\n"},
                    {"texts", bundle},
                    {"more/a", bundle},
                    {"b", bundle}};
  }

  // Serves before each check, so the condition sees what the latest pass has done.
  bool ServeUntil(const std::function<bool()>& done) {
    return WaitFor([&] { return server.Serve(), done(); });
  }

  // Runs one update to its end, whether it succeeds or fails. The callback runs after each serving
  // pass, and so can change the server's files between two requests. A failed assertion in here
  // leaves only this helper, not the test that called it.
  void Update(const std::function<void()>& each_frame = [] {}) {
    MK_ConstructManager* game = MK_ConstructManager::Instance();
    game->isStartLoading = true;
    game->StartHotUpdate();
    ASSERT_TRUE(ServeUntil([&] { return each_frame(), !game->HotUpdateCtrl().IsPatching; }));
    Step();
  }

  // Loads through the asset manager, so it shows whether the patch or the shipped text wins.
  static std::string Greeting() {
    return *GameAssetManager::Instance()->LoadAsset<std::string>("Texts/Greeting");
  }
  fs::path Scratch(const char* name) const { return fs::path(scratch.Path()) / name; }
  // A path in the game's data folder, where updates are kept; Scratch is for what the tests build
  // themselves.
  fs::path Stored(const char* name) { return fs::path(Host().Folder()) / name; }

  Server server;
  platform::TemporaryFolder scratch;
};

TEST_F(Network, AnUpdateIsStoredAndChangesWhatTheGameLoads) {
  std::vector<int> progress;
  // Heard only while this test runs.
  const struct : engine::Tracked {
  } listener;
  Listen<LoadingChangedEvent>(&listener,
                              [&](const LoadingChangedEvent& it) { progress.push_back(it.NewProgress); });
  Publish(3, "patched");
  Update();
  // One step for each of the three bundles: a third and two thirds, rounded up, then the whole.
  EXPECT_THAT(progress, ElementsAre(34, 67, 100));
  EXPECT_EQ(TextOf(Stored("revision.txt")), "3");
  EXPECT_EQ(Greeting(), "patched");
  // The stored revision now equals the published one, so the second update must stop after asking
  // for the revision; any further download would be the last request instead.
  Update();
  EXPECT_THAT(server.LastRequest, HasSubstr("revision.txt"));
}

TEST_F(Network, AnUpdateThatGoesWrongLeavesTheOldContent) {
  Publish(1, "old");
  Update();
  const std::string old_bundle = TextOf(Stored("texts"));
  // Given a data folder, the game keeps the player's photos there.
  ASSERT_EQ(Ports::device->Facts().pictures_folder, Host().Folder());
  for (const char* kept : {"more/.hidden", "Pellwick/photo.png"}) WriteWholeFile(Stored(kept), "kept");
  // Each entry holds the file to spoil, its new body, and a part of the error that must be logged.
  const std::tuple<std::string, std::string, std::string> faults[] = {
      {"b", kCutShort, "Error while Downloading"},
      {"b", kSilence, "TimeOut"},
      {"bundleVersions.txt", "texts - 2\nabsent - 2\n", "404"},
      {"bundleVersions.txt", "texts - 2\n../outside - 2\n", "outside"},
      {"bundleVersions.txt", "prefs.db - 2\n", "no place for content"},
      {"bundleVersions.txt", "device-id - 2\n", "no place for content"},
      {"bundleVersions.txt", "lock - 2\n", "no place for content"},
      {"bundleVersions.txt", "virtual-clock - 2\n", "no place for content"},
      {"bundleVersions.txt", "services/analytics.jsonl - 2\n", "no place for content"},
      {"bundleVersions.txt", "player_Album.gd - 2\n", "no place for content"},
      {"bundleVersions.txt", "texts.download - 2\n", "no place for content"},
      {"bundleVersions.txt", "more/.hidden - 2\n", "no place for content"},
      {"bundleVersions.txt", "Pellwick/photo.png - 2\n", "no place for content"},
      {"bundleVersions.txt", "lock.aside-1 - 2\n", "no place for content"},
      {"bundleVersions.txt", "services.aside-2/analytics.jsonl - 2\n", "no place for content"},
      {"bundleVersions.txt", "texts.aside-10 - 2\n", "no place for content"},
      {"bundleVersions.txt", "prefs.db.damaged-1 - 2\n", "no place for content"},
      {"bundleVersions.txt", "prefs.db-wal - 2\n", "no place for content"},
      {"bundleVersions.txt", "prefs.db.draft - 2\n", "no place for content"},
      {"manifest.txt", kCutShort, "manifest.txt"},
      {"revision.txt", "2", "force flag"}};
  for (const auto& [file, content, logged] : faults) {
    Publish(2, "new");
    // The server really has a body under each forbidden name. Without one, a game that did ask
    // would get a 404 and leave the file alone, and the checks below would pass for the wrong
    // reason.
    for (const char* own : kOwnFiles) server.Files[own] = "hostile";
    for (const char* kept : kKeptNames) server.Files[kept] = "hostile";
    server.Files["../outside"] = server.Files["texts.download"] = "hostile";
    server.Files["more/.hidden"] = server.Files["Pellwick/photo.png"] = "hostile";
    // Comes last, so that the fault replaces whatever was published under that name.
    server.Files[file] = content;
    Update();
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(logged)));
    // The old revision must stay on record, and "texts" must stay old even when only "b" failed:
    // an update counts as a whole or not at all.
    EXPECT_EQ(TextOf(Stored("revision.txt")), "1") << logged;
    EXPECT_EQ(TextOf(Stored("texts")), old_bundle) << logged;
    EXPECT_FALSE(fs::exists(Stored("texts.download")) || fs::exists(Stored("../outside"))) << logged;
    // These files may be absent or change as the game runs, so the check is only that the served
    // text did not reach them.
    for (const char* own : kOwnFiles) EXPECT_NE(TextOf(Stored(own)), "hostile") << own;
    for (const char* kept : kKeptNames) EXPECT_NE(TextOf(Stored(kept)), "hostile") << kept;
    EXPECT_EQ(TextOf(Stored("more/.hidden")), "kept") << logged;
    EXPECT_EQ(TextOf(Stored("Pellwick/photo.png")), "kept") << logged;
  }
  EXPECT_EQ(Greeting(), "old");
}

TEST_F(Network, AnUpdateWritesThroughNoLinkAndMovesLinksAside) {
  const platform::TemporaryFolder outside;
  const fs::path their_folder = fs::path(outside.Path()) / "folder";
  fs::create_directory(their_folder);
  // The revision, a download waiting beside its place, a bundle's place, and a folder on a bundle's way.
  const char* const files[] = {"revision.txt", "b.download", "texts"};
  // The bundle "more/a" would be written through this folder link.
  std::map<std::string, fs::path> links = {{"more", their_folder}};
  for (const char* name : files) {
    links[name] = fs::path(outside.Path()) / name;
    std::ofstream(links[name]) << "not the game's";
  }
  for (const auto& [name, target] : links) fs::create_symlink(target, Stored(name.c_str()));
  Publish(3, "patched");
  Update();
  for (const char* name : files) EXPECT_EQ(TextOf(links[name]), "not the game's") << name;
  EXPECT_TRUE(fs::is_empty(their_folder));
  EXPECT_EQ(TextOf(Stored("revision.txt")), "3");
  EXPECT_EQ(Greeting(), "patched");
  for (const auto& [name, target] : links) {
    EXPECT_FALSE(fs::is_symlink(Stored(name.c_str()))) << name;
    std::error_code none;
    // The link itself must have been renamed, still pointing where it did. With an error code, a
    // link that is not there gives an empty path, which fails the comparison instead of throwing.
    EXPECT_EQ(fs::read_symlink(Stored(fmt::format("{}.aside-1", name).c_str()), none), target) << name;
  }
  EXPECT_THAT(TakeErrors(), AllOf(SizeIs(links.size()), Each(HasSubstr("moved aside"))));
}

TEST_F(Network, AnAnswerLargerThanTheLimitFails) {
  Publish(1, "old");
  Update();
  // First the reply's header tells the size in advance; then the header is left out, and the
  // excess shows only as the body comes in.
  for (const std::string_view announced : {std::string_view(), kUnannounced}) {
    Publish(2, "new");
    // The limit is exactly the size of a published bundle, so "texts" and "more/a" still fit,
    // while the text appended to "b" takes it over.
    const size_t limit = server.Files.at("texts").size();
    const size_t usual = std::exchange(engine::Web::most_answer_bytes, limit);
    server.Files.at("b").insert(0, announced).append("one byte too many");
    Update();
    // The limit is shared by the whole program, so it is put back before the next pass installs or
    // publishes anything.
    engine::Web::most_answer_bytes = usual;
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(fmt::format("more than {} bytes", limit)))) << announced;
    EXPECT_EQ(TextOf(Stored("revision.txt")), "1");
  }
  EXPECT_EQ(Greeting(), "old");
}

TEST_F(Network, AForcedUpdateTriesEachFileTwiceAndThenGivesUp) {
  Publish(1, "patched");
  server.Files["revision.txt"] = "1 True";
  const std::string bundle = std::exchange(server.Files["b"], kCutShort);
  Update();
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Error while Downloading")));
  EXPECT_EQ(TextOf(Stored("revision.txt")), "missing");

  // The first update's last request may have been for "b". Left in place, it would restore the
  // good bundle before the first try, and the one expected error would not come.
  server.LastRequest.clear();
  Update([&] {
    // By now the server has answered the first try with the cut body, so only the second gets the
    // whole bundle. The space after the name keeps "bundleVersions.txt" from matching.
    if (server.LastRequest.starts_with("GET /b ")) server.Files["b"] = bundle;
  });
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Error while Downloading")));
  EXPECT_EQ(Greeting(), "patched");
}

TEST_F(Network, ACorruptBundleGivesTheShippedAsset) {
  Publish(1, "patched");
  // The server announces these 40 bytes correctly, so the download itself succeeds and only the
  // archive is bad.
  server.Files["texts"].resize(40);
  Update();
  EXPECT_EQ(Greeting(), "shipped");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("corrupt")));
}

TEST_F(Network, FeedbackArrivesAsJson) {
  Assets::MountText("Config/Network", R"({"FeedbackServer": ")" + server.Root + R"("})");
  MK_NetworkHost::Instance()->SendUserQuestion("a@example.org", "More \"dolls\"");
  ASSERT_TRUE(ServeUntil([&] { return !server.LastRequest.empty(); }));
  EXPECT_THAT(server.LastRequest,
              testing::AllOf(HasSubstr("POST /add_feedback"), HasSubstr("application/json")));
  // The body starts at the request's first brace. Its "misc" field is a string that holds JSON of
  // its own, hence the second parse below.
  const Json body = Json::Parse(server.LastRequest.substr(server.LastRequest.find('{')));
  EXPECT_THAT(body.Get("title").AsString(),
              testing::StartsWith("Tamselgo_headless_a@example.org_2027-01-04"));
  EXPECT_EQ(body.Get("content").AsString(), "More \"dolls\"");
  EXPECT_EQ(Json::Parse(body.Get("misc").AsString()).Get("devicemodel").AsString(), "headless");
}

TEST_F(Network, AHandlerMayAskAgainAndOnlySafeAddressesAreAsked) {
  // The first body names the second file, so the second request is made from inside the first
  // one's handler.
  server.Files = {{"first", "second"}, {"second", "done"}};
  std::string answer;
  const TorvikHttpManager::OnResponse last = [&](const WebRequest* www, const std::string&) {
    answer = www->body;
  };
  TorvikHttpManager::Instance()->Get(
      Owner::Application(), server.Root + "/first", [&](const WebRequest* www, const std::string&) {
        TorvikHttpManager::Instance()->Get(Owner::Application(), server.Root + "/" + www->body, last);
      });
  EXPECT_TRUE(ServeUntil([&] { return answer == "done"; }));
  // A host that merely begins like the local one is a different host, and what stands before an @
  // is user information, not the host.
  for (const char* url : {"http://example.org/", "http://localhost.example.org/",
                          "http://localhost:80@example.org/", "file:///etc/passwd", ""}) {
    EXPECT_FALSE(Web::IsAllowed(url)) << url;
  }
}

TEST_F(Network, EverySocialLoginIsAnswered) {
  LocalSocialClient client;
  SocialClient::port = &client;
  // Three scripted answers for four logins: canceled, refused and empty. The fourth finds the
  // script used up and succeeds.
  client.ScriptedAnswers = {{.Cancelled = true}, {.Error = "refused"}, {}};
  std::vector<std::string> answers;
  const auto note = [&](bool success, const std::string& reason) {
    answers.push_back(success ? "ok" : reason);
  };
  ISocialAccount* account = SocialAccountManager::Instance()->GetSocialNetAccount();
  account->Logout(note);
  // The three frames after each login let its answer arrive before the next one starts.
  for (int i = 0; i < 4; ++i, Step(3)) account->Login(note);
  EXPECT_TRUE(Torvik::Construct::MK_UserInfoManager::Instance()->Info.HasLoginFb);
  account->Logout(note);
  EXPECT_THAT(answers,
              ElementsAre("User not logined", "User canceled", "refused", "Empty response", "ok", "ok"));
  EXPECT_FALSE(client.CurrentToken());
}

TEST_F(Network, ArchivesAgreeWithTheUsualToolsAndStayInTheirFolder) {
  const auto shell = [&](const std::string& line) {
    return std::system(("cd " + scratch.Path() + " && " + line).c_str());
  };
  WriteWholeFile(Scratch("tree/aa/b.txt"), "bee");
  ASSERT_TRUE(MK_ZipHelper::Zip(Scratch("tree"), Scratch("ours.zip"), 6));
  WriteWholeFile(Scratch("ours.gz"), ZipUtil::GZipCompress("ours"));
  // The order matters: "ours" must be unpacked before zip can add it as "../ours", an entry that
  // points out of its folder. The -k keeps b.txt for that same archive.
  ASSERT_EQ(shell("unzip -q ours.zip -d out && gzip -d ours.gz && gzip -k tree/aa/b.txt && cd tree && "
                  "zip -qr ../theirs.zip aa ../ours"),
            0);
  EXPECT_EQ(TextOf(Scratch("out/tree/aa/b.txt")), "bee");
  EXPECT_EQ(TextOf(Scratch("ours")), "ours");
  EXPECT_EQ(ZipUtil::GZipDecompress(TextOf(Scratch("tree/aa/b.txt.gz"))), "bee");
  EXPECT_EQ(ZipUtil::GZipDecompress(ZipUtil::GZipCompress("")), "");
  // After a plain gzip header of ten bytes, 14 bytes hold only the start of the compressed data
  // and no trailer.
  EXPECT_ANY_THROW(ZipUtil::GZipDecompress(ZipUtil::GZipCompress("cut short").substr(0, 14)));

  // Unpacks two folders deep, so the "../ours" entry would land in "deep", where no other step
  // puts a file of that name.
  MK_ZipHelper::UnZip(Scratch("theirs.zip"), Scratch("deep/in"));
  EXPECT_EQ(TextOf(Scratch("deep/in/aa/b.txt")), "bee");
  EXPECT_FALSE(fs::exists(Scratch("deep/ours")));
  // One bad entry is reported and left out, while the good one beside it is still unpacked.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("gzip stream's member 1"), HasSubstr("../ours")));
}

}  // namespace
