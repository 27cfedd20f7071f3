-- Question bank: themes, documents, test items with their answers, training programmes,
-- testing regulations, test templates and ticket sets.
-- The database is created with the default character set WIN1251 (dialect 3); the creation
-- tool runs every data-definition statement in its own committed transaction and the rows
-- at the end in one transaction.

-- Identification of the database, read by the programs' connection check.
create table Sys (
  Param   varchar(50) not null,
  Content varchar(255),
  constraint PK_SYS primary key (Param)
);

create table Tema (
  TemaCode  integer not null,
  TemaLevel integer not null,
  TemaName  varchar(500),
  constraint PK_TEMA primary key (TemaCode, TemaLevel)
);

-- DocFile holds a library reference: a path relative to the library folder,
-- optionally followed by "#" and an anchor.
create table Doc (
  DocCode  integer not null,
  DocLevel integer not null,
  DocName  varchar(500),
  DocFile  varchar(1000),
  constraint PK_DOC primary key (DocCode, DocLevel)
);

-- A link means nothing without its theme and its document.
create table TemaDoc (
  TemaCode  integer not null,
  TemaLevel integer not null,
  DocCode   integer not null,
  DocLevel  integer not null,
  constraint PK_TEMADOC primary key (TemaCode, TemaLevel, DocCode, DocLevel),
  constraint FK_TEMADOC_TEMA foreign key (TemaCode, TemaLevel)
    references Tema (TemaCode, TemaLevel) on delete cascade on update cascade,
  constraint FK_TEMADOC_DOC foreign key (DocCode, DocLevel)
    references Doc (DocCode, DocLevel) on delete cascade on update cascade
);

-- An item belongs to its document: deleting the document deletes its items. It does not
-- depend on the theme-document link, so unlinking a document keeps the items.
-- The four numbers of an item's address must be given: every numbering and every move of
-- items compares them.
-- PictFile is the extension, with its dot, of the picture's file name (".png").
create table Quest (
  SysQuestCode  integer not null,
  SysQuestLevel integer not null,
  TemaCode      integer,
  TemaLevel     integer,
  DocCode       integer,
  DocLevel      integer,
  RazdCode      integer not null,
  GlavaCode     integer not null,
  ParaCode      integer not null,
  QuestCode     integer not null,
  QuestType     integer,
  QuestText     varchar(4000),
  HelpFile      varchar(1000),
  PictFile      varchar(20),
  PictComment   varchar(4000),
  PictBody      blob sub_type 0,
  constraint PK_QUEST primary key (SysQuestCode, SysQuestLevel),
  constraint FK_QUEST_DOC foreign key (DocCode, DocLevel)
    references Doc (DocCode, DocLevel) on delete cascade on update cascade
);

-- The item lists of a theme and document, and the item counts per theme and document.
create index IX_QUEST_TEMADOC on Quest (TemaCode, TemaLevel, DocCode, DocLevel);

create table Answer (
  SysQuestCode  integer not null,
  SysQuestLevel integer not null,
  AnsCode       integer not null,
  AnsText       varchar(4000),
  Correct       integer,
  AnsType       integer,
  AnsNumber     double precision,
  Prec          double precision,
  constraint PK_ANSWER primary key (SysQuestCode, SysQuestLevel, AnsCode),
  constraint FK_ANSWER_QUEST foreign key (SysQuestCode, SysQuestLevel)
    references Quest (SysQuestCode, SysQuestLevel) on delete cascade on update cascade
);

create table Programm (
  ProgCode  integer not null,
  ProgLevel integer not null,
  ProgNum   integer,
  ProgName  varchar(100),
  constraint PK_PROGRAMM primary key (ProgCode, ProgLevel)
);

create table QuestProg (
  ProgCode      integer not null,
  ProgLevel     integer not null,
  SysQuestCode  integer not null,
  SysQuestLevel integer not null,
  constraint PK_QUESTPROG primary key (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel),
  constraint FK_QUESTPROG_PROGRAMM foreign key (ProgCode, ProgLevel)
    references Programm (ProgCode, ProgLevel) on delete cascade on update cascade,
  constraint FK_QUESTPROG_QUEST foreign key (SysQuestCode, SysQuestLevel)
    references Quest (SysQuestCode, SysQuestLevel) on delete cascade on update cascade
);

-- Testing regulations. Shares (Ex, Good, Satisf) are relative units 0..1; NextDate is
-- the number of years until the next check.
create table TestOpt (
  TestCode     integer not null,
  TestName     varchar(200),
  TestType     integer,
  Correct      double precision,
  Wrong        double precision,
  Missed       double precision,
  Ex           double precision,
  Good         double precision,
  Satisf       double precision,
  TestTime     integer,
  Examiner     varchar(4000),
  KeepQuest    integer,
  ShowAnsCnt   integer,
  NextDate     double precision,
  ShowNextDate integer,
  constraint PK_TESTOPT primary key (TestCode)
);

-- A template names its programme and regulation without depending on them: it may
-- outlive both.
create table Task (
  TaskCode  integer not null,
  TaskName  varchar(200),
  ProgCode  integer,
  ProgLevel integer,
  TestCode  integer,
  constraint PK_TASK primary key (TaskCode)
);

create table TaskList (
  TaskCode  integer not null,
  TemaCode  integer not null,
  TemaLevel integer not null,
  DocCode   integer not null,
  DocLevel  integer not null,
  QuestCnt  integer,
  Grp       integer,
  constraint PK_TASKLIST primary key (TaskCode, TemaCode, TemaLevel, DocCode, DocLevel),
  constraint FK_TASKLIST_TASK foreign key (TaskCode)
    references Task (TaskCode) on delete cascade on update cascade
);

create table QCardSet (
  QCardSetCode integer not null,
  QCardSetName varchar(200),
  ProgCode     integer,
  ProgLevel    integer,
  constraint PK_QCARDSET primary key (QCardSetCode)
);

create table QCard (
  QCardSetCode integer not null,
  QCardCode    integer not null,
  QCardName    varchar(200),
  constraint PK_QCARD primary key (QCardSetCode, QCardCode),
  constraint FK_QCARD_QCARDSET foreign key (QCardSetCode)
    references QCardSet (QCardSetCode) on delete cascade on update cascade
);

create table QCardList (
  QCardSetCode  integer not null,
  QCardCode     integer not null,
  SysQuestCode  integer not null,
  SysQuestLevel integer not null,
  constraint PK_QCARDLIST primary key (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel),
  constraint FK_QCARDLIST_QCARD foreign key (QCardSetCode, QCardCode)
    references QCard (QCardSetCode, QCardCode) on delete cascade on update cascade,
  constraint FK_QCARDLIST_QUEST foreign key (SysQuestCode, SysQuestLevel)
    references Quest (SysQuestCode, SysQuestLevel) on delete cascade on update cascade
);

create generator GN_TEMACODE;
create generator GN_DOCCODE;
create generator GN_PROGCODE;
create generator GN_SYSQUESTCODE;
create generator GN_TASKCODE;
create generator GN_QCARDSET;
create generator GN_TESTCODE;

insert into Sys (Param, Content) values ('VersionDB', '3.0.1.3');
insert into Sys (Param, Content) values ('DBType', 'BTZ');
insert into Sys (Param, Content) values ('CurLevel', '1');
