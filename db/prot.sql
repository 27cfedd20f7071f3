-- Protocols of examinations. A protocol keeps copies of the names and texts that were
-- current when it was written, never references into the other databases.
-- The database is created with the default character set WIN1251 (dialect 3).

-- Identification of the database, read by the programs' connection check.
create table Sys (
  Param   varchar(50) not null,
  Content varchar(255),
  constraint PK_SYS primary key (Param)
);

-- TestTime is the time used in whole minutes; TestInterval is the duration
-- (TestEnd - TestBegin) as a date-time counted from 30.12.1899 00:00; NextDate is the next
-- check's date as text, empty when it is not shown.
create table Protocol (
  ProtCode     integer not null,
  CurDate      date,
  FIO          varchar(102),
  FirmName     varchar(200),
  PostName     varchar(200),
  ProgName     varchar(100),
  QCardName    varchar(250),
  flQCardSet   integer,
  TestName     varchar(200),
  TestType     integer,
  Correct      double precision,
  Wrong        double precision,
  Missed       double precision,
  Ex           double precision,
  Good         double precision,
  Satisf       double precision,
  Examiner     varchar(4000),
  KeepQuest    integer,
  ShowAnsCnt   integer,
  TestTime     integer,
  QuestCnt     integer,
  Mark         double precision,
  ShowNextDate integer,
  NextDate     varchar(25),
  TestBegin    timestamp,
  TestEnd      timestamp,
  TestInterval timestamp,
  constraint PK_PROTOCOL primary key (ProtCode)
);

-- The rows below belong to their protocol: deleting a protocol deletes them all.
create table ProtTema (
  ProtCode  integer not null,
  TemaCode  integer not null,
  TemaLevel integer not null,
  TemaName  varchar(500),
  constraint PK_PROTTEMA primary key (ProtCode, TemaCode, TemaLevel),
  constraint FK_PROTTEMA_PROTOCOL foreign key (ProtCode)
    references Protocol (ProtCode) on delete cascade on update cascade
);

create table ProtDoc (
  ProtCode  integer not null,
  TemaCode  integer not null,
  TemaLevel integer not null,
  DocCode   integer not null,
  DocLevel  integer not null,
  DocName   varchar(500),
  constraint PK_PROTDOC primary key (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel),
  constraint FK_PROTDOC_PROTOCOL foreign key (ProtCode)
    references Protocol (ProtCode) on delete cascade on update cascade
);

create table ProtQuest (
  ProtCode      integer not null,
  SysQuestCode  integer not null,
  SysQuestLevel integer not null,
  TemaCode      integer,
  TemaLevel     integer,
  DocCode       integer,
  DocLevel      integer,
  QuestText     varchar(4000),
  HelpFile      varchar(1000),
  PictFile      varchar(20),
  PictComment   varchar(4000),
  PictBody      blob sub_type 0,
  QuestType     integer,
  Correct       integer,
  Ball          double precision,
  CorrAnsCnt    integer,
  SelAnsCnt     integer,
  SelCorrAnsCnt integer,
  constraint PK_PROTQUEST primary key (ProtCode, SysQuestCode, SysQuestLevel),
  constraint FK_PROTQUEST_PROTOCOL foreign key (ProtCode)
    references Protocol (ProtCode) on delete cascade on update cascade
);

create table ProtAns (
  ProtCode      integer not null,
  SysQuestCode  integer not null,
  SysQuestLevel integer not null,
  AnsCode       integer not null,
  AnsText       varchar(4000),
  Correct       integer,
  AnsType       integer,
  AnsNum        integer,
  flCorrAns     integer,
  flSelAns      integer,
  flSelCorrAns  integer,
  AnsNumEtalon  double precision,
  AnsNumSet     double precision,
  AnsNumPrec    double precision,
  constraint PK_PROTANS primary key (ProtCode, SysQuestCode, SysQuestLevel, AnsCode),
  constraint FK_PROTANS_PROTOCOL foreign key (ProtCode)
    references Protocol (ProtCode) on delete cascade on update cascade
);

create generator GN_PROTCODE;

insert into Sys (Param, Content) values ('VersionDB', '3.0.1.3');
insert into Sys (Param, Content) values ('DBType', 'Prot');
